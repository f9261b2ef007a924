#include "generals/listGeneralList.h"

int listGeneralList::s_eViewMode = 0;
