// Colour pickers: a swatch button that opens a colour chooser; also set from code.
#pragma once

#include <QColor>
#include <QPushButton>
#include <functional>
#include <optional>

namespace lumetta::app {

// Colour words: red in bits 0-7, green in bits 8-15, blue in bits 16-23.
int 颜色值(const QColor& 颜色);
QColor 颜色(int 颜色值);

class 颜色选择器类 : public QPushButton {
    // No Q_OBJECT: moc cannot read a Chinese class name. The class declares no signals or
    // slots (connections go to member functions and lambdas); find it with dynamic_cast.
public:
    using 选择函数 = std::function<std::optional<QColor>(QWidget* 所有者, const QColor& 初始)>;

    explicit 颜色选择器类(const QColor& 初始, QWidget* 父 = nullptr);

    QColor 颜色() const { return 颜色_; }
    int 颜色值() const;
    void 置颜色(const QColor& 颜色);
    // The chooser opened by a click; without one a click does nothing.
    void 置选择函数(选择函数 函数) { 选择_ = std::move(函数); }
    // Called after every change of the colour.
    void 置改变函数(std::function<void()> 函数) { 改变_ = std::move(函数); }

protected:
    void resizeEvent(QResizeEvent* 事件) override;

private:
    void 选择();
    void 更新色块();

    QColor 颜色_;
    选择函数 选择_;
    std::function<void()> 改变_;
};

}  // namespace lumetta::app
