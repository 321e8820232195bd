#include "app/saved_settings.h"

#include "app/settings_reading.h"
#include "picture/formats.h"

#include <QRegularExpression>
#include <QSettings>
#include <QStringList>
#include <cmath>

namespace lumetta::app {
namespace {

// Longest text kept for a path, a caption or a font name; anything longer is damage.
constexpr int 最长文本 = 4096;

// A picture side or a logo side: at most the largest picture.
constexpr int 最大边长 = 10000;
// Caption sizes in points and caption distances in pixels.
constexpr int 最大字号 = 1000;
constexpr int 最大距离 = 100000;

QString 文本项(const QSettings& 存储, const QString& 键, const QString& 缺省) {
    const QVariant 值 = 存储.value(键);
    if (!值.isValid() || 值.typeId() != QMetaType::QString) {
        return 缺省;
    }
    const QString 文本 = 值.toString();
    return 文本.size() <= 最长文本 ? 文本 : 缺省;
}

bool 开关项(const QSettings& 存储, const QString& 键, bool 缺省) {
    const QString 文本 = 文本项(存储, 键, QString());
    if (文本 == u"true" || 文本 == u"1") return true;
    if (文本 == u"false" || 文本 == u"0") return false;
    return 缺省;
}

int 整数项(const QSettings& 存储, const QString& 键, int 最小, int 最大, int 缺省) {
    bool 是数 = false;
    const int 值 = 文本项(存储, 键, QString()).trimmed().toInt(&是数, 0);
    return 是数 && 值 >= 最小 && 值 <= 最大 ? 值 : 缺省;
}

// A number box's text: kept when it is a plain decimal number (as "+" and "-" write it,
// so also negative or with a fraction) no further from 0 than 最大.
QString 数字文本项(const QSettings& 存储, const QString& 键, int 最大, const QString& 缺省) {
    static const QRegularExpression 数字(QStringLiteral("^-?[0-9]{1,6}(\\.[0-9]{1,6})?$"));
    const QString 文本 = 文本项(存储, 键, 缺省);
    return 数字.match(文本).hasMatch() && std::abs(文本.toDouble()) <= 最大 ? 文本 : 缺省;
}

QString 开关文本(bool 值) { return 值 ? QStringLiteral("true") : QStringLiteral("false"); }

}  // namespace

const QStringList& 文件格式列表() {
    // The picture library's formats in its order, then PDF, which the window alone writes
    // (Qt draws its page).
    static const QStringList 列表 = [] {
        QStringList 标签;
        for (const picture::FormatRow& 行 : picture::formats())
            标签 << QString::fromLatin1(行.label.data(), static_cast<qsizetype>(行.label.size()));
        return 标签 << QStringLiteral("PDF");
    }();
    return 列表;
}

const QList<int>& 保存分辨率列表() {
    static const QList<int> 列表{72, 96, 150, 300, 600};
    return 列表;
}

保存的设置 读取设置(const QSettings& 存储) {
    const 保存的设置 缺省;
    保存的设置 设置;
    设置.容错索引 = 整数项(存储, QStringLiteral("qr/level"), 0, 3, 缺省.容错索引);
    设置.大小 = 数字文本项(存储, QStringLiteral("qr/size"), 最大边长, 缺省.大小);
    // A picture side below the smallest the size box gives is damage too.
    if (设置.大小.toDouble() < 最小图片边长) {
        设置.大小 = 缺省.大小;
    }
    设置.前景色 = 整数项(存储, QStringLiteral("qr/foreground"), 0, 0xFFFFFF, 缺省.前景色);
    设置.背景色 = 整数项(存储, QStringLiteral("qr/background"), 0, 0xFFFFFF, 缺省.背景色);
    设置.渐变 = 开关项(存储, QStringLiteral("qr/gradient"), 缺省.渐变);
    设置.ECI = 开关项(存储, QStringLiteral("qr/eci"), 缺省.ECI);
    设置.四模块边距 = 整数项(存储, QStringLiteral("qr/quietModules"), 2, 4, 2) == 4;
    设置.LOGO路径 = 文本项(存储, QStringLiteral("logo/path"), 缺省.LOGO路径);
    设置.LOGO可用 = 开关项(存储, QStringLiteral("logo/use"), 缺省.LOGO可用);
    设置.LOGO大小选中 = 开关项(存储, QStringLiteral("logo/sized"), 缺省.LOGO大小选中);
    设置.LOGO大小 = 数字文本项(存储, QStringLiteral("logo/size"), 最大边长, 缺省.LOGO大小);
    设置.文字 = 文本项(存储, QStringLiteral("caption/text"), 缺省.文字);
    设置.文字字体 = 文本项(存储, QStringLiteral("caption/font"), 缺省.文字字体);
    设置.文字大小 = 数字文本项(存储, QStringLiteral("caption/size"), 最大字号, 缺省.文字大小);
    设置.加粗 = 开关项(存储, QStringLiteral("caption/bold"), 缺省.加粗);
    设置.文本颜色 = 整数项(存储, QStringLiteral("caption/colour"), 0, 0xFFFFFF, 缺省.文本颜色);
    设置.文字左边距离 = 整数项(存储, QStringLiteral("caption/left"), -最大距离, 最大距离, 缺省.文字左边距离);
    设置.文字顶边距离 = 整数项(存储, QStringLiteral("caption/top"), -最大距离, 最大距离, 缺省.文字顶边距离);
    设置.保存到 = 文本项(存储, QStringLiteral("save/folder"), 缺省.保存到);
    const QString 格式 = 文本项(存储, QStringLiteral("save/format"), 缺省.文件格式);
    设置.文件格式 = 文件格式列表().contains(格式) ? 格式 : 缺省.文件格式;
    设置.自定义文件名 = 开关项(存储, QStringLiteral("save/customName"), 缺省.自定义文件名);
    const int 分辨率 = 整数项(存储, QStringLiteral("save/dpi"), 1, 10000, 缺省.保存分辨率);
    设置.保存分辨率 = 保存分辨率列表().contains(分辨率) ? 分辨率 : 缺省.保存分辨率;
    设置.分辨率已选 = 开关项(存储, QStringLiteral("save/dpiChosen"), 缺省.分辨率已选);
    设置.展开 = 开关项(存储, QStringLiteral("window/expanded"), 缺省.展开);
    设置.置顶 = 开关项(存储, QStringLiteral("window/stayOnTop"), 缺省.置顶);
    设置.实时预览 = 开关项(存储, QStringLiteral("window/livePreview"), 缺省.实时预览);
    return 设置;
}

void 写入设置(QSettings& 存储, const 保存的设置& 设置) {
    // Everything is written as text, so a file read back sees what a hand edit would.
    const auto 数 = [](int 值) { return QString::number(值); };
    存储.setValue(QStringLiteral("qr/level"), 数(设置.容错索引));
    存储.setValue(QStringLiteral("qr/size"), 设置.大小);
    存储.setValue(QStringLiteral("qr/foreground"), 数(设置.前景色));
    存储.setValue(QStringLiteral("qr/background"), 数(设置.背景色));
    存储.setValue(QStringLiteral("qr/gradient"), 开关文本(设置.渐变));
    存储.setValue(QStringLiteral("qr/eci"), 开关文本(设置.ECI));
    存储.setValue(QStringLiteral("qr/quietModules"), 数(设置.四模块边距 ? 4 : 2));
    存储.setValue(QStringLiteral("logo/path"), 设置.LOGO路径);
    存储.setValue(QStringLiteral("logo/use"), 开关文本(设置.LOGO可用));
    存储.setValue(QStringLiteral("logo/sized"), 开关文本(设置.LOGO大小选中));
    存储.setValue(QStringLiteral("logo/size"), 设置.LOGO大小);
    存储.setValue(QStringLiteral("caption/text"), 设置.文字);
    存储.setValue(QStringLiteral("caption/font"), 设置.文字字体);
    存储.setValue(QStringLiteral("caption/size"), 设置.文字大小);
    存储.setValue(QStringLiteral("caption/bold"), 开关文本(设置.加粗));
    存储.setValue(QStringLiteral("caption/colour"), 数(设置.文本颜色));
    存储.setValue(QStringLiteral("caption/left"), 数(设置.文字左边距离));
    存储.setValue(QStringLiteral("caption/top"), 数(设置.文字顶边距离));
    存储.setValue(QStringLiteral("save/folder"), 设置.保存到);
    存储.setValue(QStringLiteral("save/format"), 设置.文件格式);
    存储.setValue(QStringLiteral("save/customName"), 开关文本(设置.自定义文件名));
    存储.setValue(QStringLiteral("save/dpi"), 数(设置.保存分辨率));
    存储.setValue(QStringLiteral("save/dpiChosen"), 开关文本(设置.分辨率已选));
    存储.setValue(QStringLiteral("window/expanded"), 开关文本(设置.展开));
    存储.setValue(QStringLiteral("window/stayOnTop"), 开关文本(设置.置顶));
    存储.setValue(QStringLiteral("window/livePreview"), 开关文本(设置.实时预览));
    存储.sync();
}

}  // namespace lumetta::app
