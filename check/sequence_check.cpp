#include "check/sequence_check.h"

// text() as UTF-8, the form this version of zxing-cpp moves to.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include "check/wording.h"

namespace lumetta::check {
namespace {

using 内部::格式;

// The part as zxing-cpp reads the picture at full size; its result is kept for the join.
std::optional<ZXing::Result> 读部分(const RGB图片& 图) {
    if (图.宽 <= 0 || 图.高 <= 0 || 图.字节.size() < 图.行跨度 * static_cast<std::size_t>(图.高 - 1) + 3 * 图.宽)
        return std::nullopt;
    ZXing::DecodeHints 提示;
    提示.setFormats(ZXing::BarcodeFormat::QRCode);
    提示.setTryHarder(true);
    提示.setMaxNumberOfSymbols(1);
    const ZXing::ImageView 视图(图.字节.data(), 图.宽, 图.高, ZXing::ImageFormat::RGB, static_cast<int>(图.行跨度));
    ZXing::Result 结果 = ZXing::ReadBarcode(视图, 提示);
    if (!结果.isValid()) return std::nullopt;
    return 结果;
}

序列检查结果 失败(序列检查结果 结果, const std::string& 中, const std::string& 英) {
    结果.完整 = false;
    结果.中文 = "整个序列读不回原文：" + 中;
    结果.英文 = "the sequence does not read back whole: " + 英;
    return 结果;
}

}  // namespace

序列检查结果 检查序列(std::span<const RGB图片> 各图, std::string_view 文本) {
    序列检查结果 结果;
    const int 总数 = static_cast<int>(各图.size());
    std::vector<ZXing::Result> 读到;
    for (const RGB图片& 图 : 各图) {
        const std::optional<ZXing::Result> r = 读部分(图);
        序列部分 部分;
        if (r) {
            部分.读出 = true;
            部分.序号 = r->sequenceIndex();
            部分.总数 = r->sequenceSize();
            部分.标识 = r->sequenceId();
            读到.push_back(*r);
        }
        结果.各部分.push_back(部分);
    }
    for (int i = 0; i < 总数; ++i) {
        const 序列部分& 部分 = 结果.各部分[static_cast<std::size_t>(i)];
        if (!部分.读出)
            return 失败(std::move(结果), 格式("第%d部分（共%d部分）读不出", i + 1, 总数),
                        格式("part %d of %d does not read", i + 1, 总数));
        if (部分.序号 < 0 || 部分.总数 < 0)
            return 失败(std::move(结果), 格式("第%d部分不带结构链接头", i + 1),
                        格式("part %d carries no Structured Append header", i + 1));
        if (部分.总数 != 总数)
            return 失败(std::move(结果), 格式("第%d部分说序列有%d部分，实际有%d部分", i + 1, 部分.总数, 总数),
                        格式("part %d names a sequence of %d, not %d", i + 1, 部分.总数, 总数));
        if (部分.序号 != i)
            return 失败(std::move(结果), 格式("第%d部分读出的序号是第%d部分", i + 1, 部分.序号 + 1),
                        格式("part %d reads as part %d", i + 1, 部分.序号 + 1));
        if (部分.标识 != 结果.各部分.front().标识)
            return 失败(std::move(结果), 格式("第%d部分属于另一个序列", i + 1),
                        格式("part %d belongs to another sequence", i + 1));
    }
    // The joined bytes are the text's own UTF-8 where the parts carry byte, numeric and
    // alphanumeric segments; Kanji segments give Shift JIS bytes, which the reader shows as
    // the text's characters: either way a user is shown the text.
    const ZXing::Result 合并 = ZXing::MergeStructuredAppendSequence(读到);
    if (合并.isValid()) 结果.合并字节 = std::string(合并.bytes().begin(), 合并.bytes().end());
    const bool 显示相同 = 合并.isValid() && 合并.text() == 文本;
    if (!结果.合并字节 || (*结果.合并字节 != 文本 && !显示相同))
        return 失败(std::move(结果), "各部分合起来与原文不同", "the parts joined read back as other text");
    结果.完整 = true;
    结果.中文 = 格式("整个序列能读回原文：%d部分按序号合起来就是原文", 总数);
    结果.英文 = 格式("the sequence reads back whole: its %d parts join to the text", 总数);
    return 结果;
}

}  // namespace lumetta::check
