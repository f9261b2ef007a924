#include "generals/listGeneralList.h"

int listGeneralList::s_eViewMode = EVIEW_MODE_LIST;
