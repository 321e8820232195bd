#include "app/check_panel.h"

#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <exception>

#include "app/canvas.h"
#include "app/memory_release.h"
#include "app/remedy.h"
#include "app/translation.h"
#include "app/window_words.h"

namespace lumetta::app {
namespace {

// The panel's words are the window's.
using 窗口词::译;

}  // namespace

检查面板类::检查面板类(QMenuBar& 菜单栏, QWidget& 客户区, 画板类& 画板, std::function<void()> 修复,
                       std::function<bool()> 图片已过时)
    : 菜单栏_(菜单栏), 画板_(画板), 图片已过时_(std::move(图片已过时)) {
    // The check's one-line status sits in the free part of the menu bar, right of the menus,
    // so that no control of the window moves.
    状态_ = new QLabel(&菜单栏);
    状态_->setObjectName(QStringLiteral("标签_检查状态"));
    状态_->setAttribute(Qt::WA_TranslucentBackground);
    修复_ = new QPushButton(译("修复"), &菜单栏);
    修复_->setObjectName(QStringLiteral("按钮_修复"));
    修复_->hide();
    QObject::connect(修复_, &QPushButton::clicked, this, std::move(修复));
    菜单栏.installEventFilter(this);
    // A reason longer than the status line is written whole on a panel over the banner,
    // beside the preview: never over the code.
    说明_ = new QLabel(&客户区);
    说明_->setObjectName(QStringLiteral("标签_检查说明"));
    说明_->setGeometry(319, 119, 240, 100);
    说明_->setWordWrap(true);
    说明_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    说明_->setMargin(4);
    说明_->setFrameShape(QFrame::StyledPanel);
    说明_->setAutoFillBackground(true);
    QPalette 说明调色板 = 说明_->palette();
    说明调色板.setColor(QPalette::Window, Qt::white);
    说明调色板.setColor(QPalette::WindowText, QColor(0x30, 0x30, 0x30));
    说明_->setPalette(说明调色板);
    说明_->setAccessibleName(译("识别检查说明"));
    说明_->hide();

    线程池_.setMaxThreadCount(1);
    QObject::connect(&观察_, &QFutureWatcherBase::finished, this, [this] {
        if (观察序号_ == 序号_) {
            显示结果(观察_.result());
        }
    });
}

检查面板类::~检查面板类() {
    // Only a check already running is waited for, when the pool goes.
    线程池_.clear();
}

// A new check: the older one's result is of no use any more, nor are checks of older
// pictures that have not started yet; the badge and the status say a check is running.
void 检查面板类::准备检查() {
    观察序号_ = ++序号_;
    结果_.reset();
    线程池_.clear();
    显示长度说明_ = false;
    修复_->hide();
    画板_.置徽标(徽标状态::检查中, 译("正在检查…"));
    置状态(译("正在检查…"), 状态色_进行);
}

void 检查面板类::开始(QImage 画布, std::string 文本, check::生成设置 设置, 构图输入 输入) {
    // The check reads its own copy of the canvas on a worker thread, converted there (for a
    // big picture that takes a while); the window goes on.
    准备检查();
    观察_.setFuture(QtConcurrent::run(
        &线程池_, [画布 = std::move(画布), 文本 = std::move(文本), 设置 = std::move(设置), 输入 = std::move(输入)] {
            // A transparent picture is read where it is placed, on the placed-on colour.
            QImage 图 = 放在衬底上(画布, 颜色(输入.样式.placedOn)).convertToFormat(QImage::Format_RGB888);
            const check::RGB图片 视图{图.width(),
                                      图.height(),
                                      static_cast<std::size_t>(图.bytesPerLine()),
                                      {图.constBits(), static_cast<std::size_t>(图.sizeInBytes())}};
            // Remedies are composed again as the generate command composes, on this thread.
            const check::重绘函数 重绘 = [&输入](const check::改动& 改) { return 补救构图(输入, 改); };
            std::optional<check::检查结果> 结果;
            try {
                结果 = check::检查扫描性(视图, 文本, 设置, 当前控件值(输入), 重绘);
            } catch (const std::exception&) {
                // A check that fails gives no verdict.
            }
            分段释放(std::move(图));
            return 结果;
        }));
}

void 检查面板类::开始序列(std::vector<序列部分> 部分) {
    准备检查();
    const QString 中文前缀 = QStringLiteral("第%1个符号（共%2个）：");
    const QString 英文前缀 = QStringLiteral("Symbol %1 of %2: ");
    观察_.setFuture(QtConcurrent::run(&线程池_, [部分 = std::move(部分), 中文前缀, 英文前缀] {
        std::optional<check::检查结果> 最差;
        const int 总数 = static_cast<int>(部分.size());
        for (int i = 0; i < 总数; ++i) {
            const 序列部分& 这个 = 部分[static_cast<std::size_t>(i)];
            QImage 图 = 这个.画布.convertToFormat(QImage::Format_RGB888);
            const check::RGB图片 视图{图.width(),
                                      图.height(),
                                      static_cast<std::size_t>(图.bytesPerLine()),
                                      {图.constBits(), static_cast<std::size_t>(图.sizeInBytes())}};
            std::optional<check::检查结果> 结果;
            try {
                结果 = check::检查扫描性(视图, 这个.文本, 这个.设置);
            } catch (const std::exception&) {
                return std::optional<check::检查结果>();  // a check that fails gives no verdict
            }
            // The worst part decides; the first of equals stands for them.
            if (!最差 || static_cast<int>(结果->判定) > static_cast<int>(最差->判定)) {
                结果->摘要中文 = 中文前缀.arg(i + 1).arg(总数).toStdString() + 结果->摘要中文;
                结果->摘要英文 = 英文前缀.arg(i + 1).arg(总数).toStdString() + 结果->摘要英文;
                最差 = std::move(结果);
            }
        }
        return 最差;
    }));
}

void 检查面板类::清除() {
    LOGO问题_.clear();
    // The verdict belonged to the picture that is gone.
    ++序号_;
    结果_.reset();
    显示长度说明_ = false;
    画板_.置徽标(徽标状态::无, QString());
    修复_->hide();
    置状态(QString(), 状态色_进行);
}

void 检查面板类::等待结果() {
    if (序号_ > 0 && 观察序号_ == 序号_ && !结果_) {
        观察_.waitForFinished();
        显示结果(观察_.result());
    }
}

void 检查面板类::置长度说明(const QString& 说明) {
    显示长度说明_ = true;
    置状态(说明, 状态色_无法识别);
}

void 检查面板类::显示结果(const std::optional<check::检查结果>& 结果) {
    结果_ = 结果;
    if (!结果) {
        画板_.置徽标(徽标状态::无, QString());
        置状态(QString(), 状态色_进行);
        return;
    }
    徽标状态 状态 = 徽标状态::良好;
    QColor 颜色 = 状态色_良好;
    if (结果->判定 == check::结论::脆弱) {
        状态 = 徽标状态::脆弱;
        颜色 = 状态色_脆弱;
    } else if (结果->判定 == check::结论::无法识别) {
        状态 = 徽标状态::无法识别;
        颜色 = 状态色_无法识别;
    }
    // A logo that could not be drawn makes a good code fragile: it is not what was asked.
    if (!LOGO问题_.isEmpty() && 状态 == 徽标状态::良好) {
        状态 = 徽标状态::脆弱;
        颜色 = 状态色_脆弱;
    }
    // The tooltip leads with the summary (after the logo's problem) and lists the further
    // reasons below it.
    const bool 英文 = 界面为英文();
    QString 摘要 = 检查摘要(*结果);
    if (!LOGO问题_.isEmpty()) {
        摘要 = LOGO问题_ + QStringLiteral(" ") + 摘要;
    }
    QString 提示 = 摘要;
    for (std::size_t i = 1; i < 结果->原因列表.size(); ++i) {
        提示 += QStringLiteral("\n") + QString::fromStdString(英文 ? 结果->原因列表[i].英文 : 结果->原因列表[i].中文);
    }
    // 修复 beside the status applies the remedy the check tried; the tooltip names it.
    if (结果->建议) {
        const QString 建议 = 补救说法(结果->建议->改);
        提示 += QStringLiteral("\n") + 译("修复：") + 建议;
        修复_->setToolTip(建议);
    }
    修复_->setVisible(结果->建议.has_value());
    放置状态();
    画板_.置徽标(状态, 提示);
    if (!显示长度说明_ && !图片已过时_()) {
        置状态(摘要, 颜色);
    }
}

void 检查面板类::置状态(const QString& 文本, const QColor& 颜色) {
    状态全文_ = 文本;
    QPalette 调色板 = 状态_->palette();
    调色板.setColor(QPalette::WindowText, 颜色);
    状态_->setPalette(调色板);
    状态_->setToolTip(文本);
    放置状态();
}

bool 检查面板类::eventFilter(QObject* 对象, QEvent* 事件) {
    if (对象 == &菜单栏_ && 事件->type() == QEvent::Resize) {
        放置状态();
    }
    return QObject::eventFilter(对象, 事件);
}

void 检查面板类::放置状态() {
    // Right of the last menu, as wide as the bar allows; a longer text ends in "…" and
    // shows whole in the tooltip.
    int 左 = 0;
    for (QAction* 项 : 菜单栏_.actions()) {
        左 = std::max(左, 菜单栏_.actionGeometry(项).right() + 1);
    }
    左 += 16;
    int 右 = 菜单栏_.width() - 6;
    if (!修复_->isHidden()) {
        const int 按钮宽 = 修复_->sizeHint().width();
        修复_->setGeometry(右 - 按钮宽, 1, 按钮宽, 菜单栏_.height() - 2);
        右 -= 按钮宽 + 6;
    }
    const int 宽 = std::max(0, 右 - 左);
    状态_->setGeometry(左, 0, 宽, 菜单栏_.height());
    const QString 显示 = 状态_->fontMetrics().elidedText(状态全文_, Qt::ElideRight, 宽);
    状态_->setText(显示);
    置说明(显示 == 状态全文_ ? QString() : 状态全文_);
}

void 检查面板类::置说明(const QString& 说明) {
    // What the bar cannot hold goes on the panel, whole while it fits there; a longer one
    // ends in "…" and stays whole in the status line's tooltip.
    if (说明.isEmpty()) {
        说明_->hide();
        说明_->clear();
        return;
    }
    const QRect 文字区 =
        说明_->contentsRect().adjusted(说明_->margin(), 说明_->margin(), -说明_->margin(), -说明_->margin());
    const QFontMetrics 度量 = 说明_->fontMetrics();
    const auto 放得下 = [&](const QString& 文本) {
        return 度量.boundingRect(QRect(0, 0, 文字区.width(), 100000), Qt::TextWordWrap, 文本).height() <=
               文字区.height();
    };
    QString 显示 = 说明;
    if (!放得下(显示)) {
        qsizetype 低 = 0, 高 = 说明.size();
        while (低 < 高) {
            const qsizetype 中 = (低 + 高 + 1) / 2;
            if (放得下(说明.left(中) + QChar(0x2026))) {
                低 = 中;
            } else {
                高 = 中 - 1;
            }
        }
        显示 = 说明.left(低) + QChar(0x2026);
    }
    说明_->setText(显示);
    说明_->setToolTip(说明);
    说明_->show();
    说明_->raise();
}

}  // namespace lumetta::app
