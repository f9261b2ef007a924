#pragma once
// The [Service] values of the patch description. A plain value.

struct SVERSION {
    float AppVer = 0;    // lowest client version the server accepts
    int ConVer1 = 0;     // connect-server number of the first pair
    int ConVer2 = 0;     // connect-server number of the second pair
    int ConFlag1 = 0;    // flag of the first pair (0: the secondary game server)
    int ConFlag2 = 0;    // flag of the second pair
    int ServiceCode = 0; // 0: service closed for maintenance
};
