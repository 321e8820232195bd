#include "app/remedy.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QStringList>
#include <algorithm>
#include <exception>

#include "app/translation.h"
#include "lumetta/error.h"
#include "lumetta/render.h"

namespace lumetta::app {

namespace {

QString 译(const char* 源) { return QCoreApplication::translate("Remedy", 源); }

// One part of a change in the window's words; 尺寸 is the picture size it sets, if any.
struct 改动部分 {
    QString 说法;
    std::optional<int> 尺寸{};
};

QString 十六进制色(lumetta::Colour 色) {
    return QStringLiteral("%1%2%3")
        .arg(色.red, 2, 16, QChar(u'0'))
        .arg(色.green, 2, 16, QChar(u'0'))
        .arg(色.blue, 2, 16, QChar(u'0'))
        .toUpper();
}

std::vector<改动部分> 改动各部分(const check::改动& 改, const std::optional<check::较小符号>& 较小 = std::nullopt) {
    std::vector<改动部分> 部分;
    if (改.加ECI) 部分.push_back({译("勾选“添加UTF-8标识(ECI)”")});
    if (改.优化) {
        QString 说法 = 译("勾选“最小符号（混合模式）”");
        if (较小) 说法 += 译("（同样的文字用更小的符号：版本%1 → %2）").arg(较小->现版本).arg(较小->新版本);
        部分.push_back({说法});
    }
    if (改.交换颜色) 部分.push_back({译("交换前景色和背景色")});
    if (改.去掉渐变) 部分.push_back({译("关掉渐变")});
    if (改.移开文字) 部分.push_back({译("把文字移到二维码下方")});
    if (改.挖空) 部分.push_back({译("清空LOGO下的模块")});
    if (改.方形模块) {
        部分.push_back({译("模块形状选方块")});
    } else if (改.模块比例) {
        部分.push_back({译("模块大小改为%1%").arg(*改.模块比例)});
    }
    if (改.方形定位) 部分.push_back({译("定位图形选方形")});
    if (改.定位框色) 部分.push_back({译("定位框颜色加深为%1").arg(十六进制色(*改.定位框色))});
    if (改.定位心色) 部分.push_back({译("定位心颜色加深为%1").arg(十六进制色(*改.定位心色))});
    if (!改.填充色标.empty()) 部分.push_back({译("渐变填充的浅色加深")});
    if (改.级别) 部分.push_back({译("容错级别选%1").arg(QChar::fromLatin1(lumetta::levelLetter(*改.级别)))});
    if (改.图片边长) 部分.push_back({译("图片尺寸改为%1").arg(*改.图片边长), *改.图片边长});
    if (改.去掉标志) {
        部分.push_back({译("去掉LOGO")});
    } else if (改.标志边长) {
        部分.push_back({译("LOGO大小改为%1").arg(*改.标志边长)});
    }
    return 部分;
}

}  // namespace

构图输入 应用改动(构图输入 输入, const check::改动& 改) {
    if (改.级别) 输入.级别 = *改.级别;
    if (改.图片边长) 输入.大小 = *改.图片边长;
    if (改.标志边长) 输入.LOGO边长 = *改.标志边长;
    if (改.去掉标志) {
        输入.标志 = QImage();
        输入.使用LOGO = false;
    }
    if (改.交换颜色) std::swap(输入.前景色, 输入.背景色);
    if (改.去掉渐变) 输入.渐变 = false;
    if (改.加ECI) 输入.ECI = true;
    if (改.挖空) 输入.样式.logo.knockout = true;
    if (改.模块比例) 输入.样式.moduleScale = *改.模块比例;
    if (改.方形模块) {
        输入.样式.moduleShape = ModuleShape::Square;
        输入.样式.moduleScale = 100;
    }
    if (改.方形定位) {
        输入.样式.finderShape = FinderShape::Square;
        输入.样式.finderCenter = FinderCenter::Square;
    }
    if (改.定位框色) 输入.样式.finderColour = *改.定位框色;
    if (改.定位心色) 输入.样式.finderCenterColour = *改.定位心色;
    if (!改.填充色标.empty()) 输入.样式.fill.stops = 改.填充色标;
    if (改.移开文字) {
        // Below the symbol on the surface; the symbol fills a larger picture's surface.
        const int 符号底边 =
            输入.大小 <= 输入.画板大小.width() ? (输入.画板大小.height() + 输入.大小) / 2 : 输入.画板大小.height();
        输入.位置.顶边距离 = 符号底边 + 2;
    }
    return 输入;
}

check::当前控件 当前控件值(const 构图输入& 输入) {
    check::当前控件 控件;
    控件.图片边长 = 输入.大小;
    控件.标志边长 = 输入.标志.isNull() ? 0 : 输入.LOGO边长;
    控件.最大图片边长 = kMaxPictureSide;
    控件.渐变 = 输入.渐变;
    控件.有文字 = !输入.文字.isEmpty();
    // The style panel turns it off again.
    控件.可挖空 = !输入.样式.logo.knockout;
    return 控件;
}

QString 补救说法(const check::改动& 改, const std::optional<check::较小符号>& 较小) {
    QStringList 说法;
    for (const 改动部分& 部分 : 改动各部分(改, 较小)) 说法 << 部分.说法;
    return 译("建议%1").arg(说法.join(译("，")));
}

QString 试过说法(const std::vector<check::改动>& 试过) {
    QStringList 说法;
    std::optional<qsizetype> 尺寸位;
    std::vector<int> 尺寸;
    for (const check::改动& 改 : 试过) {
        for (const 改动部分& 部分 : 改动各部分(改)) {
            if (部分.尺寸) {
                if (!尺寸位) {
                    尺寸位 = 说法.size();
                    说法 << QString();
                }
                if (std::find(尺寸.begin(), 尺寸.end(), *部分.尺寸) == 尺寸.end()) 尺寸.push_back(*部分.尺寸);
            } else if (!说法.contains(部分.说法)) {
                说法 << 部分.说法;
            }
        }
    }
    if (尺寸位) {
        const int 最大 = *std::max_element(尺寸.begin(), 尺寸.end());
        说法[*尺寸位] = (尺寸.size() == 1 ? 译("图片尺寸改为%1") : 译("图片尺寸最大改为%1")).arg(最大);
    }
    return 说法.join(译("、"));
}

QString 检查摘要(const check::检查结果& 结果) {
    const QString 摘要 = QString::fromStdString(界面为英文() ? 结果.摘要英文 : 结果.摘要中文);
    if (结果.判定 == check::结论::良好) return 摘要;
    if (结果.建议) return 译("%1；%2").arg(摘要, 补救说法(结果.建议->改, 结果.较小));
    if (!结果.已试.empty()) return 译("%1；试过%2，都不能稳妥识别").arg(摘要, 试过说法(结果.已试));
    return 摘要;
}

std::optional<check::重绘图片> 补救构图(const 构图输入& 输入, const check::改动& 改) {
    // The window has no switch for the optimiser yet: that change is not made here.
    if (改.优化) return std::nullopt;
    const 构图输入 新 = 应用改动(输入, 改);
    if (改.移开文字 && !新.文字.isEmpty()) {
        const int 文字高 = QFontMetrics(文字所选字体(新.字体名, 新.文字大小, 新.加粗)).height();
        if (新.大小 > 新.画板大小.width() || 新.位置.顶边距离 + 文字高 > 新.画板大小.height()) return std::nullopt;
    }
    const 构图结果 果 = 合成图片(新);
    if (果.异常) return std::nullopt;
    check::重绘图片 结果;
    const QImage 三色 = 放在衬底上(果.画布, 颜色(新.样式.placedOn)).convertToFormat(QImage::Format_RGB888);
    结果.宽 = 三色.width();
    结果.高 = 三色.height();
    结果.字节.reserve(static_cast<std::size_t>(结果.宽) * 3 * 结果.高);
    for (int y = 0; y < 结果.高; ++y) {
        const uchar* 行 = 三色.constScanLine(y);
        结果.字节.insert(结果.字节.end(), 行, 行 + static_cast<std::size_t>(结果.宽) * 3);
    }
    结果.设置 = 果.设置;
    return 结果;
}

}  // namespace lumetta::app
