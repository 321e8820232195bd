// The verdict: green, amber or red from what the readers read, with the reasons a user
// is given, what the reads show and the causes the settings explain.
#include "check/verdict.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <tuple>

#include "check/causes.h"
#include "check/density.h"
#include "check/style_causes.h"
#include "check/wording.h"

namespace lumetta::check::内部 {
namespace {

const char* 情形中文(情形 种类) {
    switch (种类) {
        case 情形::远处: return "从远处扫";
        case 情形::轻微失焦: return "稍微失焦";
        case 情形::倾斜: return "斜着拍";
        case 情形::压缩: return "经聊天软件压缩";
    }
    return "";
}

const char* 情形英文(情形 种类) {
    switch (种类) {
        case 情形::远处: return "from a distance";
        case 情形::轻微失焦: return "slightly out of focus";
        case 情形::倾斜: return "at a slight angle";
        case 情形::压缩: return "once compressed (as chat apps send pictures)";
    }
    return "";
}

// The conditions 选 picks, once each in order, named in both languages; whether there are
// any and whether the first is the distance.
template <class 选法>
std::tuple<bool, bool, std::string, std::string> 列举情形(const 判读& 读, 选法 选) {
    std::vector<情形> 种类;
    for (const 情形读取& r : 读.情形列表)
        if (选(r) && std::find(种类.begin(), 种类.end(), r.种类) == 种类.end()) 种类.push_back(r.种类);
    std::string 中, 英;
    for (std::size_t i = 0; i < 种类.size(); ++i) {
        中 += (i == 0 ? "" : "、") + std::string(情形中文(种类[i]));
        英 += (i == 0 ? "" : i + 1 == 种类.size() ? " or " : ", ") + std::string(情形英文(种类[i]));
    }
    return {!种类.empty(), !种类.empty() && 种类.front() == 情形::远处, 中, 英};
}

// The names of the readers that read (读到 true) or did not read the full-size picture.
std::vector<std::string> 读取器名(const 判读& 读, 读取器组 读取器们, bool 读到) {
    std::vector<std::string> 名;
    for (std::size_t i = 0; i < 读取器们.size(); ++i)
        if (读.读对[i] == 读到) 名.emplace_back(读取器们[i]->名称());
    return 名;
}

std::string 连接(const std::vector<std::string>& 段, const char* 分隔) {
    std::string 结果;
    for (std::size_t i = 0; i < 段.size(); ++i) 结果 += (i == 0 ? "" : 分隔) + 段[i];
    return 结果;
}

// What an amber picture's reads show: the conditions lost, the readers that miss it, an
// inverted code.
void 脆弱原因(const 判读& 读, 读取器组 读取器们, std::vector<原因>& 列表) {
    // The conditions no reader read it under; failing those, the ones only some readers
    // read it under (two such pictures keep it from green).
    if (const auto [有, 含远处, 中, 英] = 列举情形(读, [](const 情形读取& r) { return !r.读出; }); 有) {
        列表.push_back(
            {含远处 ? 原因码::缩小后无法识别 : 原因码::条件下无法识别, 中 + "时可能读不出", "may not read " + 英});
    } else if (const auto [有单, 单含远处, 单中, 单英] =
                   列举情形(读, [](const 情形读取& r) { return r.读出 && !r.未读出读取器.empty(); });
               有单 && 读.缺读数 > 1) {
        列表.push_back({单含远处 ? 原因码::缩小后无法识别 : 原因码::条件下无法识别, 单中 + "时有的扫码软件读不出",
                        "some readers may not read it " + 单英});
    }
    if (!读.全读() && !读.乱码) {
        const std::vector<std::string> 读出者 = 读取器名(读, 读取器们, true);
        const bool 仅缺一种 = 读取器名(读, 读取器们, false).size() == 1;
        列表.push_back(
            {原因码::仅一种读取器,
             格式("只有%s能读出，%s扫码软件读不出", 连接(读出者, "、").c_str(), 仅缺一种 ? "另一种" : "其他"),
             格式("only %s %s it; %s", 连接(读出者, " and ").c_str(), 读出者.size() == 1 ? "reads" : "read",
                  仅缺一种 ? "another reader does not" : "other readers do not")});
    }
    if (读.反色) {
        列表.push_back({原因码::颜色反转, "二维码是反色的，只有会尝试反色的扫码软件能读出",
                        "the code is inverted: only readers that also try inverted codes read it"});
    }
}

}  // namespace

原因 乱码原因(const 判读& 读, 读取器组 读取器们, bool 带建议) {
    const std::string 名 = 读.乱码者 ? std::string(读取器们[*读.乱码者]->名称()) : std::string();
    const std::string 显示 = 读.乱码者 ? 读.显示[*读.乱码者].value_or("") : std::string();
    原因 r{原因码::读出文本不同, "有的扫码软件会把文字显示成乱码（" + 名 + "显示为“" + 显示 + "”）",
           "some readers show the text garbled (" + 名 + " shows \"" + 显示 + "\")"};
    if (带建议) {
        r.中文 += "，建议勾选“添加UTF-8标识(ECI)”";
        r.英文 += "; turn on Mark as UTF-8 (ECI), --eci on the command line";
    }
    return r;
}

原因 微型码原因() {
    // zxing-cpp reads Micro QR pictures far less surely than QR codes at the views' 3 pixels a
    // module, slightly out of focus above all, and Zint's pictures of the same symbols fare
    // the same: a Fragile verdict there says as much about the reader as about the picture.
    return {
        原因码::微型码,
        "这是微型二维码：zbar和很多手机相机读不出，只用zxing检查过；zxing在每模块约3像素时读微型码远不如读普通二维码"
        "可靠，轻微失焦时尤甚，与图片画法无关",
        "this is a Micro QR code: zbar and many phone cameras do not read it; checked with zxing only, which at "
        "about 3 pixels a module reads Micro QR far less surely than QR codes (slightly out of focus above all), "
        "however the picture is drawn"};
}

void 写摘要(检查结果& 结果) {
    switch (结果.判定) {
        case 结论::良好:
            结果.摘要中文 = "可以识别：原尺寸和模拟手机拍摄的各种情形下都能读出原文";
            结果.摘要英文 = "Good: reads back exactly at full size and as a phone sees it";
            if (结果.微型) {
                结果.摘要中文 += "；但" + 微型码原因().中文;
                结果.摘要英文 += "; but " + 微型码原因().英文;
            }
            if (结果.密度提示) {
                结果.摘要中文 += "；但" + 结果.密度提示->中文;
                结果.摘要英文 += "; but " + 结果.密度提示->英文;
            }
            return;
        case 结论::脆弱:
            结果.摘要中文 = "可能难以识别：";
            结果.摘要英文 = "Fragile: ";
            break;
        case 结论::无法识别:
            结果.摘要中文 = "无法识别：";
            结果.摘要英文 = "Unreadable: ";
            break;
    }
    结果.摘要中文 += 结果.原因列表.front().中文;
    结果.摘要英文 += 结果.原因列表.front().英文;
    // A Micro QR symbol's note goes with every verdict: what zxing alone makes of it.
    if (结果.微型 && 结果.原因列表.front().码 != 原因码::微型码) {
        结果.摘要中文 += "；" + 微型码原因().中文;
        结果.摘要英文 += "; " + 微型码原因().英文;
    }
}

检查结果 判定(const 判读& 读, std::string_view 文本, const 生成设置& 设置, 读取器组 读取器们) {
    检查结果 结果;
    for (std::size_t i = 0; i < 读.读对.size(); ++i)
        结果.各读取器.push_back({std::string(读取器们[i]->名称()), 读.读对[i], 读.显示[i]});
    结果.原尺寸可读 = 读.可读();
    结果.反色后才可读 = 读.反色 && 读.可读();
    结果.乱码 = 读.乱码;
    结果.微型 = 设置.微型;
    结果.读出字节 = 读.读出字节;
    结果.情形列表 = 读.情形列表;
    结果.缩小后可读 = 读.可读() && std::none_of(读.情形列表.begin(), 读.情形列表.end(),
                                                [](const 情形读取& r) { return r.种类 == 情形::远处 && !r.读出; });
    结果.判定 = 读.良好() ? 结论::良好 : 读.可读() ? 结论::脆弱 : 结论::无法识别;
    结果.较小 = 较小符号之(设置);
    结果.密度提示 = 密度原因(设置);
    if (结果.判定 == 结论::良好) {
        写摘要(结果);
        return 结果;
    }

    // What the reads show, as a user would say it, then the causes the settings explain.
    std::vector<原因>& 列表 = 结果.原因列表;
    if (读.乱码) {
        列表.push_back(乱码原因(读, 读取器们, true));
    } else if (读.读出字节 && *读.读出字节 != 文本) {
        列表.push_back({原因码::读出文本不同, "读出的文字与原文不同", "reads back as different text"});
    }
    if (结果.判定 == 结论::脆弱) 脆弱原因(读, 读取器们, 列表);
    // A cause the settings show comes first: what the reads lose (a tilted view, say) is
    // what it leads to. Where the reads name the same cause, their words stand (they say
    // what the readers did).
    std::vector<原因> 规则 = 设置原因(设置);
    for (原因& r : 规则) {
        const auto 同 = std::find_if(列表.begin(), 列表.end(), [&](const 原因& x) { return x.码 == r.码; });
        if (同 != 列表.end()) {
            r = std::move(*同);
            列表.erase(同);
        }
    }
    规则.insert(规则.end(), std::make_move_iterator(列表.begin()), std::make_move_iterator(列表.end()));
    列表 = std::move(规则);
    if (列表.empty()) 列表.push_back({原因码::未能识别, "读不出二维码", "no code could be read"});
    if (设置.微型) 列表.push_back(微型码原因());
    if (结果.密度提示) 列表.push_back(*结果.密度提示);
    写摘要(结果);
    return 结果;
}

void 校验(const RGB图片& 图片, const 生成设置& 设置) {
    const auto 宽 = static_cast<std::uint64_t>(std::max(0, 图片.宽)),
               高 = static_cast<std::uint64_t>(std::max(0, 图片.高));
    if (图片.宽 <= 0 || 图片.高 <= 0 || 图片.行跨度 < 3 * 宽 || 图片.字节.size() < 图片.行跨度 * (高 - 1) + 3 * 宽)
        throw std::invalid_argument("检查扫描性: 图片尺寸与字节数不符");
    if (设置.版本 < 1 || 设置.版本 > 40) throw std::invalid_argument("检查扫描性: 版本须在1到40之间");
    // A module no larger than the picture (0: the symbol did not fit at all).
    if (设置.模块像素 < 0 || 设置.模块像素 > std::min(图片.宽, 图片.高))
        throw std::invalid_argument("检查扫描性: 模块像素与图片不符");
    if (设置.静区模块 < 0) throw std::invalid_argument("检查扫描性: 静区模块不能为负");
    const 矩形& 符 = 设置.符号;
    if (符.左 < 0 || 符.上 < 0 || 符.宽 < 0 || 符.高 < 0 || static_cast<long long>(符.左) + 符.宽 > 图片.宽 ||
        static_cast<long long>(符.上) + 符.高 > 图片.高)
        throw std::invalid_argument("检查扫描性: 符号位置超出图片");
}

// The painter paints the top-left part of a picture asked smaller than its symbol and
// border: the symbol then runs past the picture's right and bottom edges. Such a picture is
// judged as it is (the readers decide), with the symbol's rectangle cut at those edges. A
// rectangle that starts outside the picture is left for 校验 to refuse.
生成设置 裁到图片(const RGB图片& 图片, 生成设置 设置) {
    矩形& 符 = 设置.符号;
    if (符.左 < 0 || 符.上 < 0 || 符.左 >= 图片.宽 || 符.上 >= 图片.高 || 符.宽 < 0 || 符.高 < 0) return 设置;
    符.宽 = static_cast<int>(std::min<long long>(符.宽, static_cast<long long>(图片.宽) - 符.左));
    符.高 = static_cast<int>(std::min<long long>(符.高, static_cast<long long>(图片.高) - 符.上));
    return 设置;
}

检查结果 检查扫描性(const RGB图片& 图片, std::string_view 文本, const 生成设置& 所给设置, 读取器组 读取器们) {
    const 生成设置 设置 = 裁到图片(图片, 所给设置);
    校验(图片, 设置);
    return 判定(判读图片(图片, 设置.模块像素, 文本, false, 改变形状(设置.样式), 读取器们), 文本, 设置, 读取器们);
}

}  // namespace lumetta::check::内部

namespace lumetta::check {

检查结果 检查扫描性(const RGB图片& 图片, std::string_view 文本, const 生成设置& 设置) {
    return 内部::检查扫描性(图片, 文本, 设置, 内部::读取器列表(设置.微型));
}

}  // namespace lumetta::check
