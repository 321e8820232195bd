// The scannability check of the picture on the surface, as the window shows it: the one
// thread the checks run on, the serials that let only the latest picture's verdict count,
// the one-line status right of the menus with 修复 beside it, the panel that holds a
// reason too long for that line, and the badge on the surface.
#pragma once

#include <QColor>
#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <functional>
#include <optional>
#include <string>

#include "app/composer.h"
#include "check/scan_check.h"

class QLabel;
class QMenuBar;
class QPushButton;
class QWidget;

namespace lumetta::app {

class 画板类;

// The status line's colours: work going on, and the three verdicts.
inline const QColor 状态色_进行(0x60, 0x60, 0x60);
inline const QColor 状态色_良好(0x1e, 0x7d, 0x2a);
inline const QColor 状态色_脆弱(0x9a, 0x5b, 0x00);
inline const QColor 状态色_无法识别(0xc6, 0x28, 0x28);

class 检查面板类 : public QObject {
    // No Q_OBJECT: moc cannot read a Chinese class name; it declares no signals or slots.
public:
    // The status and 修复 go into 菜单栏's free part, the reason panel onto 客户区 beside the
    // preview; 修复 runs when the button is pressed, and while 图片已过时 says so a verdict
    // does not replace the status line (it says the picture is stale).
    检查面板类(QMenuBar& 菜单栏, QWidget& 客户区, 画板类& 画板, std::function<void()> 修复,
               std::function<bool()> 图片已过时);
    ~检查面板类() override;

    // Checks 画布 (the canvas now on the surface, shared, not copied) for 文本 (UTF-8) on the
    // checks' thread, with what its painting told (设置) and, for the remedies, what it was
    // composed from. A check started earlier no longer counts.
    void 开始(QImage 画布, std::string 文本, check::生成设置 设置, 构图输入 输入);
    // The same for each symbol of a Structured Append sequence, read one by one with the
    // part of the text it carries; the verdict is the worst part's, its summary naming the
    // part. Without remedies: a change would split the text anew.
    struct 序列部分 {
        QImage 画布;
        std::string 文本;
        check::生成设置 设置;
    };
    void 开始序列(std::vector<序列部分> 部分);
    // The picture went: no verdict, no badge, an empty status line.
    void 清除();
    // Why the logo of the picture on the surface could not be drawn (empty: it was); it
    // leads the verdict's summary and makes a good code fragile.
    void 置LOGO问题(const QString& 问题) { LOGO问题_ = 问题; }
    // The status line; a text longer than the line ends in "…" there and shows whole on
    // the panel and in the tooltip.
    void 置状态(const QString& 文本, const QColor& 颜色);
    // Why the text does not fit: the status line keeps it until the next check starts.
    void 置长度说明(const QString& 说明);

    bool 正在检查() const { return 观察_.isRunning(); }
    // The verdict once known: nullopt before the first check, after clearing and while one runs.
    const std::optional<check::检查结果>& 结果() const { return 结果_; }
    // Waits for the check of the picture on the surface when it still runs, and shows it.
    void 等待结果();
    QThreadPool& 线程池() { return 线程池_; }

protected:
    bool eventFilter(QObject* 对象, QEvent* 事件) override;

private:
    void 准备检查();
    void 显示结果(const std::optional<check::检查结果>& 结果);
    void 放置状态();
    // The panel with the whole reason when the status line cannot hold it; empty hides it.
    void 置说明(const QString& 说明);

    QMenuBar& 菜单栏_;
    画板类& 画板_;
    std::function<bool()> 图片已过时_;
    QLabel* 状态_;
    QLabel* 说明_;  // over the banner, beside the preview
    QPushButton* 修复_;
    QString 状态全文_;
    bool 显示长度说明_ = false;
    QString LOGO问题_;
    std::optional<check::检查结果> 结果_;
    // Each new picture or clear bumps 序号_; a result counts only while 观察序号_, the
    // serial of the watched check, still equals it.
    int 序号_ = 0;
    int 观察序号_ = 0;
    // The checks' own thread, apart from the global pool that Qt's image conversions use.
    // Destroying it waits for a running check, which works on copies of its own.
    QThreadPool 线程池_;
    // After the pool, so that it is destroyed first and no result reaches a panel going away.
    QFutureWatcher<std::optional<check::检查结果>> 观察_;
};

}  // namespace lumetta::app
