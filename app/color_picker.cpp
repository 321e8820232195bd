#include "app/color_picker.h"

#include <QPainter>
#include <QPixmap>

#include "lumetta/values.h"

namespace lumetta::app {

int 颜色值(const QColor& 颜色) {
    return static_cast<int>(
        wordOfColour({static_cast<std::uint8_t>(颜色.red()), static_cast<std::uint8_t>(颜色.green()),
                      static_cast<std::uint8_t>(颜色.blue())}));
}

// 0xFF8040 gives red 0x40, green 0x80 and blue 0xFF; bits above 23 are ignored.
QColor 颜色(int 颜色值) { return QColor(颜色值 & 0xFF, (颜色值 >> 8) & 0xFF, (颜色值 >> 16) & 0xFF); }

颜色选择器类::颜色选择器类(const QColor& 初始, QWidget* 父) : QPushButton(父), 颜色_(初始) {
    connect(this, &QPushButton::clicked, this, &颜色选择器类::选择);
    更新色块();
}

int 颜色选择器类::颜色值() const { return app::颜色值(颜色_); }

void 颜色选择器类::置颜色(const QColor& 颜色) {
    // QColor comparison also looks at the colour model and alpha, so both are made uniform before
    // testing for a change.
    QColor 新颜色 = 颜色.toRgb();
    新颜色.setAlpha(255);
    const bool 改变 = 新颜色 != 颜色_;
    颜色_ = 新颜色;
    更新色块();
    if (改变 && 改变_) {
        改变_();
    }
}

void 颜色选择器类::选择() {
    if (!选择_) {
        return;
    }
    if (const std::optional<QColor> 新颜色 = 选择_(this, 颜色_); 新颜色 && 新颜色->isValid()) {
        置颜色(*新颜色);
    }
}

void 颜色选择器类::resizeEvent(QResizeEvent* 事件) {
    QPushButton::resizeEvent(事件);
    更新色块();
}

void 颜色选择器类::更新色块() {
    // At least one pixel each way, so that a tiny button still gets a pixmap that can be painted
    // on.
    const QSize 大小(std::max(1, width() - 10), std::max(1, height() - 8));
    QPixmap 色块(大小);
    色块.fill(颜色_);
    QPainter 画笔(&色块);
    画笔.setPen(QColor(128, 128, 128));
    画笔.drawRect(0, 0, 大小.width() - 1, 大小.height() - 1);
    画笔.end();
    setIcon(QIcon(色块));
    setIconSize(大小);
    setToolTip(颜色_.name());
}

}  // namespace lumetta::app
