#pragma once
// The server clock: the server time received at the last save plus the time
// elapsed since, measured on a monotonic clock so that a device clock set
// back never turns the server clock back. A plain value held by
// ZRGameData::m_GlobalTimer. Main thread.

class ZRGlobalTimer {
public:
    // Seconds on a clock that never goes back (any origin).
    using ElapsedFn = double (*)();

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
