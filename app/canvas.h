// The drawing surface 画板1: a widget that owns a QImage canvas and shows it. The canvas is
// the surface's own size unless a larger picture is composed on it; the surface then shows
// the canvas scaled down to fit.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <vector>

namespace lumetta::app {

// The scannability verdict the surface shows in its top-right corner, over the picture but
// never in it: the canvas, what saving writes, stays untouched.
enum class 徽标状态 { 无, 检查中, 良好, 脆弱, 无法识别 };

class 画板类 : public QWidget {
    // No Q_OBJECT: moc cannot read a Chinese class name. The class declares no signals or
    // slots (connections go to member functions and lambdas); find it with dynamic_cast.
public:
    // A white canvas of 宽度 x 高度 pixels; font: the default face at size 10.
    explicit 画板类(int 宽度, int 高度, QWidget* 父 = nullptr);

    // Brings the canvas back to the surface's size, filled with the background colour.
    void 清除();
    // Starts a canvas of 大小 (at least the surface's size) filled with the background colour.
    void 置画布大小(QSize 大小);
    // Sets the background colour and fills the canvas with it, so that a clear followed by a
    // colour change shows the new colour at once.
    void 置背景颜色(const QColor& 颜色);
    QColor 背景颜色() const { return 背景颜色_; }
    // The colour a transparent canvas is shown on (white unless set).
    void 置衬底(const QColor& 颜色);

    // Draws 图片 with its top-left corner at 位置, at its own size.
    void 画图片(QPoint 位置, const QImage& 图片);
    // Draws 图片 stretched to 区域.
    void 画图片(const QRect& 区域, const QImage& 图片);

    // Caption font: size in points (96 dots per inch, as on the desktop), face and weight.
    void 置字体(int 大小, const QString& 字体名, bool 加粗);
    void 置字体(const QFont& 字体) { 字体_ = 字体; }
    // Takes a canvas composed elsewhere (at least the surface's size) and the background
    // colour it was filled with.
    void 置画布(QImage 画布, const QColor& 背景);
    // The same picture composed at the screen's device pixel ratio (its own ratio set), shown
    // in place of the canvas so that modules stay sharp and even on a high-DPI screen. Any
    // change of the canvas drops it.
    void 置预览(QImage 预览);
    QFont 字体() const { return 字体_; }
    void 置文本颜色(const QColor& 颜色) { 文本颜色_ = 颜色; }
    // Writes 文本 with its top-left corner at 位置, over a transparent background, in the
    // current font enlarged by 字号比例 (for a canvas larger than the surface). Returns the
    // canvas rectangle the text takes.
    QRect 写文本(QPoint 位置, const QString& 文本, double 字号比例 = 1.0);
    // The width and height 文本 takes when written with the current font.
    QSize 文本大小(const QString& 文本) const;

    // The canvas: what saving writes.
    const QImage& 图像() const { return 图像_; }
    QSize 画布大小() const { return 图像_.size(); }
    // The surface's own size, the area the canvas is shown in.
    QSize 画板大小() const { return 画板大小_; }
    // The whole canvas as 24-bit bitmap file bytes.
    std::vector<std::uint8_t> 取位图() const;

    // The verdict badge and its tooltip; 无 shows none.
    void 置徽标(徽标状态 状态, const QString& 提示);
    徽标状态 徽标() const { return 徽标_; }
    QString 徽标提示() const { return 徽标提示_; }
    // Where the badge sits on the surface.
    QRect 徽标区域() const;
    // The picture no longer matches the text or the settings: the preview is veiled and the
    // badge shows a grey circular arrow with 提示 as its tooltip, in place of the verdict
    // (which is kept for when the mark goes).
    void 置过时(bool 过时, const QString& 提示 = QString());
    bool 过时() const { return 过时_; }

protected:
    bool event(QEvent* 事件) override;
    void paintEvent(QPaintEvent* 事件) override;

private:
    void 已改变();

    QSize 画板大小_;
    QImage 图像_;
    QImage 显示图像_;  // a larger canvas scaled down to the surface; made when first painted
    QImage 预览_;      // the canvas composed at the device pixel ratio; null: none
    QColor 背景颜色_{Qt::white};
    QColor 文本颜色_{Qt::black};
    QColor 衬底_{Qt::white};
    QFont 字体_;
    徽标状态 徽标_ = 徽标状态::无;
    QString 徽标提示_;
    bool 过时_ = false;
    QString 过时提示_;
};

}  // namespace lumetta::app
