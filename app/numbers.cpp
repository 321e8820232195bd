/*
 * Turns typed text into numbers that need no error handling. One scanner finds the numeric start
 * of a text and hands only that slice to Qt's conversion; the integer reader then truncates and
 * clamps the result.
 */
#include "app/numbers.h"

#include <cmath>
#include <limits>

namespace lumetta::app {

double 读数值(const QString& 文本) {
    qsizetype i = 0;
    const qsizetype n = 文本.size();
    while (i < n && (文本[i] == u' ' || 文本[i] == u'\t')) {
        ++i;
    }
    const qsizetype 开始 = i;
    if (i < n && (文本[i] == u'+' || 文本[i] == u'-')) {
        ++i;
    }
    qsizetype 数字个数 = 0;
    while (i < n && 文本[i] >= u'0' && 文本[i] <= u'9') {
        ++i;
        ++数字个数;
    }
    if (i < n && 文本[i] == u'.') {
        // A second index looks ahead, so i passes the dot only when digits stand beside it.
        qsizetype j = i + 1;
        qsizetype 小数个数 = 0;
        while (j < n && 文本[j] >= u'0' && 文本[j] <= u'9') {
            ++j;
            ++小数个数;
        }
        // "5." and ".5" both count; a lone "." does not.
        if (数字个数 + 小数个数 > 0) {
            i = j;
            数字个数 += 小数个数;
        }
    }
    if (数字个数 == 0) {
        return 0.0;
    }
    bool 成功 = false;
    // The slice never holds an exponent: "1e5" reads 1.
    const double 值 = 文本.mid(开始, i - 开始).toDouble(&成功);
    if (!成功) {
        // Digits that overflow a double read as infinity (clamped by 读整数); a value too
        // small to represent reads as 0.
        return std::isinf(值) ? 值 : 0.0;
    }
    return 值;
}

int 读整数(const QString& 文本) {
    const double 值 = std::trunc(读数值(文本));
    // The limits are compared as doubles because casting an out-of-range double to int is
    // undefined; 99999999999 gives 2147483647.
    if (值 >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (值 <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(值);
}

QString 数值文本(double 值) {
    if (值 == std::trunc(值) && std::fabs(值) < 1e15) {
        return QString::number(static_cast<qint64>(值));
    }
    QString 文本 = QString::number(值, 'f', 6);
    // The dot stops this loop, so zeros of the whole part survive: "300.500000" becomes "300.5".
    while (文本.endsWith(u'0')) {
        文本.chop(1);
    }
    if (文本.endsWith(u'.')) {
        文本.chop(1);
    }
    return 文本;
}

}  // namespace lumetta::app
