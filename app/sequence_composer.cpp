#include "app/sequence_composer.h"

#include <QFileInfo>
#include <QPainter>
#include <algorithm>
#include <new>

#include "lumetta/encode.h"

namespace lumetta::app {

构图结果 合成序列(const 构图输入& 入) {
    构图结果 果;
    try {
        const int 个数 = 入.符号.分割 == 符号设置::自动分割 ? 0 : 入.符号.分割;
        std::vector<Symbol> 符号表 = encodeSequence(入.文本, 入.级别, 个数, 入.符号.编码选项(入.ECI));
        // Each part is a picture of its own, composed as a single symbol is; a text that
        // fits one symbol is that picture alone.
        构图输入 单个 = 入;
        单个.符号.分割 = 符号设置::不分割;
        const auto 合成 = [&单个](Symbol 符号) {
            return 合成图片(单个, [&符号](const 构图输入&) { return 构图符号{std::move(符号), {}}; });
        };
        if (符号表.size() == 1) return 合成(std::move(符号表.front()));
        单个.预览比例 = 0;
        std::vector<构图结果> 部分;
        for (Symbol& 符号 : 符号表) {
            构图结果 一个 = 合成(std::move(符号));
            if (一个.异常) std::rethrow_exception(一个.异常);
            部分.push_back(std::move(一个));
        }
        const QSize 格 = 部分.front().画布.size();
        const int 总数 = static_cast<int>(部分.size());
        const int 列数 = std::min(总数, 序列每行个数);
        const int 行数 = (总数 + 列数 - 1) / 列数;
        果.画布 = QImage(格.width() * 列数, 格.height() * 行数, QImage::Format_RGB32);
        if (果.画布.isNull()) throw std::bad_alloc();
        果.画布.setDotsPerMeterX(部分.front().画布.dotsPerMeterX());
        果.画布.setDotsPerMeterY(部分.front().画布.dotsPerMeterY());
        果.画布.fill(部分.front().场景.背景);
        {
            QPainter 画笔(&果.画布);
            for (int i = 0; i < 总数; ++i) {
                画笔.drawImage(QPoint(i % 列数 * 格.width(), i / 列数 * 格.height()),
                               部分[static_cast<std::size_t>(i)].画布);
            }
        }
        // The first part stands for the sequence where one symbol is asked for (its font,
        // the logo's problem); each part keeps its own scene and check settings.
        const 构图结果& 首 = 部分.front();
        果.符号 = 首.符号;
        果.场景 = 首.场景;
        果.场景.画布 = 果.画布.size();
        果.设置 = 首.设置;
        果.LOGO问题 = 首.LOGO问题;
        果.字体 = 首.字体;
        if (入.预览比例 > 0 && 果.画布.size() != 入.画板大小) {
            果.预览 = 果.画布.scaled(入.画板大小 * 入.预览比例, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            果.预览.setDevicePixelRatio(入.预览比例);
        }
        果.部分 = std::move(部分);
    } catch (...) {
        果 = 构图结果();
        果.异常 = std::current_exception();
    }
    return 果;
}

QString 序列文件名(const QString& 文件名, int 序号, int 总数) {
    const QFileInfo 信息(文件名);
    const QString 后缀 = 信息.suffix();
    const QString 主干 = 后缀.isEmpty() ? 文件名 : 文件名.left(文件名.size() - 后缀.size() - 1);
    const QString 编号 = QStringLiteral("-%1-of-%2").arg(序号 + 1).arg(总数);
    return 后缀.isEmpty() ? 主干 + 编号 : 主干 + 编号 + u'.' + 后缀;
}

}  // namespace lumetta::app
