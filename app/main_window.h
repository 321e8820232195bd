// The main window: drawing surface, text, save settings, the generate command and, when
// expanded, the level, colour, logo and caption settings; plus the menu bar.
#pragma once

#include <QDateTime>
#include <QDialog>
#include <QFont>
#include <QFutureWatcher>
#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <QThreadPool>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "app/check_panel.h"
#include "app/composer.h"
#include "app/layout_math.h"
#include "app/logo_loading.h"
#include "app/presenter.h"
#include "app/remedy.h"
#include "app/saved_settings.h"
#include "app/settings_binding.h"
#include "app/size_range.h"
#include "app/vector_export.h"
#include "check/scan_check.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace lumetta::app {

class 画板类;
class 颜色选择器类;
class 样式面板类;
class 符号选项对话框类;

class 主窗口类 : public QMainWindow {
    // No Q_OBJECT: moc cannot read a Chinese class name. The class declares no signals or
    // slots (connections go to member functions and lambdas); find it with dynamic_cast.
public:
    explicit 主窗口类(std::shared_ptr<交互接口> 交互 = std::make_shared<对话框交互>(), QWidget* 父 = nullptr);
    ~主窗口类() override;

    // The clock that names saved files; the local time unless replaced.
    void 置时钟(std::function<QDateTime()> 时钟) { 时钟_ = std::move(时钟); }

    画板类& 画板() { return *画板1_; }
    文字位置 取文字位置() const { return 文字位置_; }
    bool 正在生成() const { return 正在生成_; }
    // Waits, answering events, until a picture being made on the worker thread is done.
    void 等待生成();
    // The picture on the surface no longer matches the text or the settings.
    bool 图片已过时() const { return 已过时_; }

    // The scannability check of the picture on the surface: running, or its verdict once
    // known (nullopt before the first generation, after clearing and while it runs).
    bool 正在检查() const { return 检查面板_->正在检查(); }
    const std::optional<check::检查结果>& 当前检查结果() const { return 检查面板_->结果(); }
    // What the check of the picture on the surface composes its remedies from.
    const 构图输入& 当前构图输入() const { return 检查输入_; }
    // The one thread the checks run on, one after another.
    QThreadPool& 检查线程池() { return 检查面板_->线程池(); }

    // Centres the window on its screen, restoring it first when minimised or maximised.
    void 居中();

    // The settings the window shows, as kept between runs, and setting them all at once.
    保存的设置 当前设置() const;
    void 应用设置(const 保存的设置& 设置);
    // The vector form of the picture on the surface, what SVG and PDF saving draw.
    const 矢量场景& 场景() const { return 场景_; }
    // The 样式 panel (opened by the 样式… button beside the colours).
    样式面板类& 样式面板() { return *样式面板_; }
    // Puts the picture on the surface (never the badge) on the clipboard, made again first
    // when stale.
    void 复制图片();
    // A file dropped on the window: a picture becomes the logo, a short UTF-8 text the
    // text to encode; anything else is refused with a warning.
    void 使用拖放文件(const QString& 路径);

protected:
    void changeEvent(QEvent* 事件) override;
    void closeEvent(QCloseEvent* 事件) override;
    void dragEnterEvent(QDragEnterEvent* 事件) override;
    void dropEvent(QDropEvent* 事件) override;
    bool eventFilter(QObject* 对象, QEvent* 事件) override;

private:
    void 建立左部(QWidget* 客户区);
    void 建立中部(QWidget* 客户区);
    void 建立右部(QWidget* 客户区);
    // The 样式 panel and its button; a change of the look is shown shortly after it.
    void 建立样式面板(QWidget* 分组框);
    void 建立菜单();
    void 建立桌面功能();
    void 建立键盘与无障碍();
    bool 处理拖放(QEvent* 事件);
    // Text dragged into the text box or a line edit from elsewhere is taken as a copy, never
    // a move; true when the event was handled so.
    bool 拖入文字为复制(QObject* 对象, QEvent* 事件);
    // The table of which control shows which saved setting (设置绑定_).
    void 建立设置绑定();
    void 记住设置();

    void 展开或收起();
    // 设置 › 保存分辨率 and the dots per inch checked in it.
    void 建立分辨率菜单(QMenu& 设置);
    int 保存分辨率() const;
    void 调整大小(double 增量);
    // The sizes that paint the text as the window would encode it now, and the size box
    // marked when it holds none of them.
    大小范围 当前大小范围() const;
    void 检查大小框();
    void 选择LOGO();
    void 生成();
    void 执行生成();
    // The steps of 执行生成: the settings read from the window (nullopt when they cannot
    // make a picture, which is reported; 原文 the text as typed), and the picture composed
    // on the window's thread or on a worker thread.
    std::optional<构图输入> 读取生成设置(std::string& 原文);
    void 同步生成(const 构图输入& 入);
    void 异步生成(构图输入 入);
    // Puts a finished picture on the surface and starts its check, or reports its fault.
    void 完成生成(构图结果 果);
    void 打开文字位置对话框();
    void 浏览文件夹();
    void 清除画板();
    // Lets go of a replaced canvas on the generating thread when it is big (see 分段释放):
    // the window does not wait for it, and a next picture made there starts only after it
    // is gone.
    void 放下旧图片(QImage 画布);
    // 修复: puts the check's tried remedy into the controls and generates again.
    void 修复();
    // Why 文本 (GB18030) does not fit at 级别, and the level that would hold it; empty when it fits.
    QString 长度说明(std::string_view 文本, const std::string& 级别) const;
    // Waits for a picture being made, then makes a stale one again, so that what is saved,
    // copied or printed is what the window shows; false when it could not be made.
    bool 重新生成过时图片();
    // Waits for a running check; true when the picture may be saved.
    bool 确认可保存();
    void 另存为();
    void 写出并报告(const QString& 文件名, const QString& 后缀);
    // A sequence's parts to 文件名 with "-1-of-3" and so on before its extension.
    void 写出序列并报告(const QString& 文件名, const QString& 后缀, int 每英寸点数);
    // 编辑 › 打印…: the code at a side in millimetres, through the print preview.
    void 打印();
    void 切换置顶(bool 置顶);
    void 确认退出();
    // The text or a setting changed: the picture shown no longer matches them. With live
    // preview on, a new picture follows shortly.
    void 设置已改变();
    void 连接改变通知();
    // Replaces the text through the text box's undo history, so that Ctrl+Z brings the
    // earlier text back.
    void 替换文本(const QString& 文本);
    // A fault of a generation: a box, or the status line during a live preview.
    void 报告生成错误(消息图标 图标, const QString& 标题, const QString& 文本);

    std::shared_ptr<交互接口> 交互_;
    // Each saved setting with its control: what 当前设置 reads and 应用设置 sets.
    std::vector<设置绑定> 设置绑定_;
    std::function<QDateTime()> 时钟_;
    文字位置 文字位置_;
    bool 正在生成_ = false;
    bool 生成后关闭_ = false;
    bool 已居中_ = false;
    bool 转发拖放_ = false;  // a copy of a drag is on its way to a box (拖入文字为复制)

    画板类* 画板1_;
    QComboBox* 组合框_大小_;
    QString 大小框描述_;  // what a screen reader says of the size box while it is in order
    QLabel* 透明标签_提示_;
    QPushButton* 按钮_展开_;
    QPlainTextEdit* 编辑框_Text_;
    QLineEdit* 编辑框_保存到_;
    QComboBox* 组合框_文件后缀_;
    QCheckBox* 选择框_自定义文件名_;
    QComboBox* 组合框_容错_;
    颜色选择器类* 颜色选择器_前景色_;
    颜色选择器类* 颜色选择器_背景色_;
    QCheckBox* 选择框_渐变_;
    样式面板类* 样式面板_ = nullptr;
    QLineEdit* 编辑框_LOGO_;
    QCheckBox* 选择框_LOGO大小_;
    QComboBox* 组合框_LOGO大小_;
    QCheckBox* 选择框_LOGO可用_;
    QLineEdit* 编辑框_文字_;
    QComboBox* 组合框_文字大小_;
    QLineEdit* 编辑框_文字字体_;
    QCheckBox* 选择框_加粗_;
    颜色选择器类* 颜色选择器_文本颜色_;
    QAction* 菜单_窗口置顶_ = nullptr;
    // The caption dialog while it is open (it deletes itself when closed).
    QPointer<QDialog> 文字位置对话框_;
    // The picture on the surface in vector form; 已生成_ while the surface holds a generated
    // picture (not before the first generation, not after clearing).
    矢量场景 场景_;
    bool 已生成_ = false;
    // Changes of the text and the settings are counted; a picture is stale when a change
    // came after the generation that made it started.
    int 改变序号_ = 0;
    bool 已过时_ = false;
    // Live preview: a generation follows the changes once they pause; its faults go to
    // the status line instead of a box.
    QAction* 菜单_实时预览_ = nullptr;
    // 设置 / 标准空白边(4模块): four quiet modules around the symbol instead of two.
    QAction* 菜单_四模块边距_ = nullptr;
    QMenu* 菜单_保存分辨率_ = nullptr;  // one checked item; its data is the dots per inch
    bool 分辨率已选_ = false;           // an item of it has been chosen, now or in an earlier run
    QTimer* 预览计时器_ = nullptr;
    bool 静默生成_ = false;

    // What the picture being made is composed from, handed to its check for the remedies.
    构图输入 检查输入_;
    // Logos as read for the pictures made, shared with the worker that makes big ones.
    std::shared_ptr<LOGO缓存类> LOGO缓存_ = std::make_shared<LOGO缓存类>();
    // 设置 / 添加UTF-8标识(ECI): the byte segment is declared UTF-8 with an ECI designator.
    QAction* 菜单_ECI_ = nullptr;
    // 设置 / 符号选项…: the symbol options beyond the level, kept for the window's life.
    符号选项对话框类* 符号选项_ = nullptr;
    // The pictures of a Structured Append sequence on the surface, each saved and printed
    // on its own; empty for a single symbol.
    std::vector<构图结果> 序列部分_;
    // The check of the picture on the surface and its status; destroyed before the window's
    // controls, it waits only for a check already running.
    std::unique_ptr<检查面板类> 检查面板_;
    // Big pictures are made on a thread of their own; the watcher goes before the pool,
    // whose destruction waits for a picture still being made.
    QThreadPool 生成线程池_;
    QFutureWatcher<构图结果> 生成观察_;
    int 生成序号_ = 0;      // 改变序号_ when the picture being made was started
    std::string 生成原文_;  // its text (UTF-8)
};

}  // namespace lumetta::app
