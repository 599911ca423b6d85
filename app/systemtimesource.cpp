/*
 * Reads the system clock as milliseconds since midnight, 0 to 86399999, in UTC or local time.
 */
#include "app/systemtimesource.h"

#include <QDateTime>
#include <QTime>

int SystemTimeSource::utcMillisecondsOfDay() const
{
    return QDateTime::currentDateTimeUtc().time().msecsSinceStartOfDay();
}

int SystemTimeSource::localMillisecondsOfDay() const
{
    return QTime::currentTime().msecsSinceStartOfDay();
}
