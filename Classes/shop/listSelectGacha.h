#pragma once
// The scout offer last drawn, as the scout list keeps it for the result's
// "scout again": its currency (1 gold, 2 ticket, 3 honor; others: no
// action), the price charged, the offer number and whether it was on sale.
// Class-wide values, set by the scout screen before a draw. Main thread only.

class listSelectGacha {
public:
    static int s_nGachaType;
    static int s_nGachaValue;
    static int s_nGachaSQ;
    static bool s_bGachaSale;
};
