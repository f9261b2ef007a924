#include "shop/listSelectGacha.h"

int listSelectGacha::s_nGachaType = 0;
int listSelectGacha::s_nGachaValue = 0;
int listSelectGacha::s_nGachaSQ = 0;
bool listSelectGacha::s_bGachaSale = false;
