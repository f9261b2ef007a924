/*
 * Defines the one settings object, starting with its header defaults.
 */
#include "network/ZRServerSettings.h"

ZRServerSettings g_ServerSettings;
