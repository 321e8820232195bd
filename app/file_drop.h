// What a file dropped on the main window is: a picture (the logo), a short UTF-8 text (the
// text to encode) or something the window refuses.
#pragma once

#include <QString>

namespace lumetta::app {

// Largest text file taken as the text to encode.
inline constexpr qint64 最大拖放文本字节 = 64 * 1024;

struct 拖放文件 {
    enum class 种类 { 图片, 文本, 拒绝 };
    种类 类型 = 种类::拒绝;
    QString 文本;  // the file's text for 文本; the reason for 拒绝
};

// A file that reads as a picture is a picture; otherwise a regular file of at most 64 KB
// that is valid UTF-8 without NUL bytes is a text (a leading byte-order mark dropped).
拖放文件 判断拖放文件(const QString& 路径);

}  // namespace lumetta::app
