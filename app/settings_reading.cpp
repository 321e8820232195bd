#include "app/settings_reading.h"

#include "app/numbers.h"

#include <algorithm>

namespace lumetta::app {

int 读图片大小(const QString& 文本) { return 文本.isEmpty() ? 250 : std::max(最小图片边长, 读整数(文本)); }

int 读LOGO边长(bool 选中, const QString& 文本) { return 选中 && !文本.isEmpty() ? 读整数(文本) : 50; }

int 读文字大小(const QString& 文本) { return 文本.isEmpty() ? 10 : 读整数(文本); }

QString 读字体名(const QString& 文本) { return 文本.isEmpty() ? QStringLiteral("宋体") : 文本; }

QString 调整大小文本(const QString& 文本, double 增量, int 最小, int 最大) {
    return 数值文本(std::clamp<double>(读数值(文本) + 增量, 最小, 最大));
}

QString 级别字母(const QString& 文本) { return 文本.left(1); }

}  // namespace lumetta::app
