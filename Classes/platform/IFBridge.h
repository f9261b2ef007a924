#pragma once
// The module's calls to the Java side, and the few platform services done
// natively with the C library. A missing Java method leaves the default
// result and is not logged. Main thread only.

#include <string>

void IF_OpenURL(const char* url);
// The external-storage folder; `out` untouched when the method is missing.
void IF_GetWritableDirectory(std::string& out);
void IF_DeleteDirectory(const char* path);
// The device id; `out` untouched when the method is missing.
void IF_GetUDID(std::string& out);
std::string IF_GetDeviceModel();
std::string IF_GetPushToken();
int IF_GetScreenWidth();
int IF_GetScreenHeight();
// Asks the store for the product; false when the Java side has no store
// (then no purchase result will come).
bool IAP_Request(const char* productId);
void AF_SetAppUserId(const char* key);
void AF_Purchased(const char* data);

// One folder with mode 0775; the C library's result.
int IF_CreateDirectory(const char* path);
// Through the engine's file lookup; any path containing ".gif" answers false.
bool IF_FileExist(const char* path);
// Reads the source with the engine's file reader (packaged resources too) and
// writes it in binary; false when the source is empty or unreadable or the
// target cannot be created.
bool IF_CopyFile(const char* from, const char* to);
// The platform code sent to the game server.
std::string IF_GetOS();
int IAP_Init();
