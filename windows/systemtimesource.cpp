/*
 * Reads the system clock as UTC or local time and reduces it to milliseconds since midnight,
 * dropping the date.
 */
#include "windows/systemtimesource.h"

#include <windows.h>

namespace {

int millisecondsOfDay(const SYSTEMTIME &t)
{
    // 01:02:03.004 gives 3723004; 23:59:59.999 gives 86399999, well within an int, and midnight
    // starts again at 0.
    return ((t.wHour * 60 + t.wMinute) * 60 + t.wSecond) * 1000 + t.wMilliseconds;
}

} // namespace

int SystemTimeSource::utcMillisecondsOfDay() const
{
    SYSTEMTIME t;
    GetSystemTime(&t);
    return millisecondsOfDay(t);
}

int SystemTimeSource::localMillisecondsOfDay() const
{
    SYSTEMTIME t;
    GetLocalTime(&t);
    return millisecondsOfDay(t);
}
