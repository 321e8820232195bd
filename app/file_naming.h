// Names of saved pictures and the filters of the file dialogs.
#pragma once

#include <QDateTime>
#include <QString>

namespace lumetta::app {

// "2024年5月6日13时5分9秒": numbers without leading zeros; trailing zero parts of the time
// are dropped (13:05:00 -> "13时5分", 13:00:00 -> "13时", midnight -> the date alone).
QString 时间戳文本(const QDateTime& 时刻);

// The folder with a "/" appended unless it already ends in one.
QString 补分隔符(const QString& 文件夹);

// Automatic name: folder + "/" (when missing) + time stamp + "." + extension.
QString 自动文件名(const QString& 文件夹, const QDateTime& 时刻, const QString& 后缀);

// Name chosen in the save dialog: gets "." + extension ("report" with "BMP" gives
// "report.BMP"); a name with another ending keeps it ("report.v2" gives "report.v2.BMP").
QString 对话框文件名(const QString& 所选名称, const QString& 后缀);

// The picture format a name's extension names, as the format box writes it (the picture
// library's label, "JPG" also for ".jpeg", or "PDF"), case-insensitively; empty for any
// other name.
QString 图片后缀(const QString& 名称);

// Turns a "description|pattern|description|pattern" filter into Qt's
// "description (pattern);;description (pattern)" form. A lone description matches every file.
QString 对话框筛选器(const QString& 竖线筛选器);

}  // namespace lumetta::app
