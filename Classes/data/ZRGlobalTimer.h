#pragma once
// The server clock: the server time received at the last save plus the time
// elapsed since, measured on a monotonic clock so that a device clock set
// back never turns the server clock back. Every time (the saved server time,
// the clock's reading, and the AP, BP and recruit times read against it) is
// held in [kMinTime, kMaxTime] before any arithmetic, so a server time of
// 1e300 or one far below zero gives a clock at the end of the range, never
// an overflow. A plain value held by ZRGameData::m_GlobalTimer. Main thread.

class ZRGlobalTimer {
public:
    // Seconds on a clock that never goes back (any origin).
    using ElapsedFn = double (*)();

    // The range of server times: 1970 to the end of the year 9999.
    static constexpr long kMinTime = 0;
    static constexpr long kMaxTime = 253402300799L;
    static long Hold(long time) { return time < kMinTime ? kMinTime : time > kMaxTime ? kMaxTime : time; }

    // Starts at the device clock, so the clock is useful before the first login.
    ZRGlobalTimer();

    void SaveTime(long serverTime);
    // Whole seconds of server time.
    long NowTime() const;

    // Where elapsed time comes from; null puts back the steady clock. Tests
    // set their own so that time passes without waiting.
    static void SetElapsedSource(ElapsedFn source);

private:
    static double Elapsed();

    long m_lServerTime = 0;
    double m_dElapsedAtSave = 0;
};
