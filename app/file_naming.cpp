#include "app/file_naming.h"

#include <QStringList>

#include "picture/formats.h"

namespace lumetta::app {

QString 时间戳文本(const QDateTime& 时刻) {
    const QDate 日期 = 时刻.date();
    const QTime 时间 = 时刻.time();
    QString 文本 = QStringLiteral("%1年%2月%3日").arg(日期.year()).arg(日期.month()).arg(日期.day());
    if (时间.hour() == 0 && 时间.minute() == 0 && 时间.second() == 0) {
        return 文本;
    }
    文本 += QStringLiteral("%1时").arg(时间.hour());
    // A zero part is dropped only when all after it are zero too: 13:00:05 gives "13时0分5秒".
    if (时间.minute() == 0 && 时间.second() == 0) {
        return 文本;
    }
    文本 += QStringLiteral("%1分").arg(时间.minute());
    if (时间.second() == 0) {
        return 文本;
    }
    return 文本 + QStringLiteral("%1秒").arg(时间.second());
}

QString 补分隔符(const QString& 文件夹) { return 文件夹.endsWith(u'/') ? 文件夹 : 文件夹 + u'/'; }

QString 自动文件名(const QString& 文件夹, const QDateTime& 时刻, const QString& 后缀) {
    return 补分隔符(文件夹) + 时间戳文本(时刻) + u'.' + 后缀;
}

QString 对话框文件名(const QString& 所选名称, const QString& 后缀) { return 所选名称 + u'.' + 后缀; }

QString 图片后缀(const QString& 名称) {
    const qsizetype 点 = 名称.lastIndexOf(u'.');
    if (点 < 0 || 名称.indexOf(u'/', 点) >= 0) {
        return {};
    }
    const QString 扩展名 = 名称.mid(点 + 1);
    if (扩展名.compare(QStringLiteral("PDF"), Qt::CaseInsensitive) == 0) {
        return QStringLiteral("PDF");
    }
    if (const std::optional<picture::Format> 格式 = picture::formatForExtension(扩展名.toStdString())) {
        const std::string_view 标签 = picture::formatRow(*格式).label;
        return QString::fromLatin1(标签.data(), static_cast<qsizetype>(标签.size()));
    }
    return {};
}

QString 对话框筛选器(const QString& 竖线筛选器) {
    const QStringList 部分 = 竖线筛选器.split(u'|');
    QStringList 筛选;
    // Parts are taken in pairs: "A|*.png|B|*.bmp" becomes "A (*.png);;B (*.bmp)".
    for (qsizetype i = 0; i < 部分.size(); i += 2) {
        const QString 模式 = i + 1 < 部分.size() ? 部分[i + 1] : QStringLiteral("*");
        筛选 << QStringLiteral("%1 (%2)").arg(部分[i], 模式);
    }
    return 筛选.join(QStringLiteral(";;"));
}

}  // namespace lumetta::app
