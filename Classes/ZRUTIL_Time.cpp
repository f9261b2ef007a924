// Time texts for list cells: how long ago, and how long left.

#include "ZRTextFill.h"
#include "ZRUTIL.h"

#include <climits>
#include <ctime>

namespace ZRUTIL {

namespace {

constexpr long kDay = 86400;

// to - from, held at the ends of the range instead of overflowing.
long span(long from, long to) {
    long out;
    if (__builtin_sub_overflow(to, from, &out))
        return to < from ? LONG_MIN : LONG_MAX;
    return out;
}

long deviceNow() {
    return static_cast<long>(std::time(nullptr));
}
std::string noText(int) {
    return "";
}

NowTimeFn s_now = deviceNow;
TextFn s_text = noText;

// Count and unit text of the largest unit of an elapsed time.
void elapsed(long t, long& count, std::string& unit) {
    long s = span(t, s_now());
    if (s < 0) // a moment slightly ahead of the server clock reads as just now
        s = 0;
    long d = s / kDay;
    long h = (s - d * kDay) / 3600;
    long m = (s - d * kDay - h * 3600) / 60;
    int textId;
    if (d / 365 >= 1) {
        count = d / 365;
        textId = 965;
    } else if (d / 30 >= 1) {
        count = d / 30;
        textId = 947;
    } else if (d >= 1) {
        count = d;
        textId = 948;
    } else if (h >= 1) {
        count = h;
        textId = 949;
    } else {
        count = m;
        textId = 950;
    }
    unit = s_text(textId);
}

} // namespace

void SetTimeSources(NowTimeFn now, TextFn text) {
    s_now = now ? now : deviceNow;
    s_text = text ? text : noText;
}

std::string CalcDay(long t) {
    long count = 0;
    std::string unit;
    elapsed(t, count, unit);
    return s_text(916) + " : " + std::to_string(count) + unit;
}

std::string CalcDay2(long t) {
    long count = 0;
    std::string unit;
    elapsed(t, count, unit);
    return std::to_string(count) + unit;
}

std::string CalcDayMS(long t) {
    long s = span(t, s_now());
    long r = ((s % kDay) + kDay) % kDay; // a start ahead of the clock still falls inside a day
    long h = r / 3600;
    long m = (r - h * 3600) / 60;
    if (h == 23) {
        if (m < 59)
            return std::to_string(60 - m) + s_text(996);
        return std::to_string(60) + s_text(997);
    }
    long hoursLeft = 23 - h;
    long minutesLeft = 59 - m;
    if (h == 0 && m == 0) {
        hoursLeft = 24;
        minutesLeft = 0;
    }
    return std::to_string(hoursLeft) + s_text(998) + " " + std::to_string(minutesLeft) + s_text(996);
}

std::string CalcDayDMS(long t) {
    long s = span(s_now(), t);
    long d = s / kDay;
    if (d >= 2)
        return FillText(s_text(1145), {d});
    // Under two days the hours count the whole span, so 1 day and 3 hours
    // reads as 27 hours rather than 3.
    long h = s / 3600;
    if (h >= 1)
        return FillText(s_text(1146), {h});
    long m = (s - h * 3600) / 60;
    if (m >= 1)
        return FillText(s_text(1147), {m});
    return s_text(1148);
}

} // namespace ZRUTIL
