// A picture read as phones read it: every reader at full size (and, where it fails, at
// larger views and inverted), then each condition, and for a remedy once more with room
// to spare.
#include "check/reading.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <future>
#include <map>
#include <stdexcept>
#include <thread>
#include <utility>

#include "check/second_thread.h"

namespace lumetta::check::内部 {

bool 判读::可读() const { return std::find(读对.begin(), 读对.end(), true) != 读对.end(); }
bool 判读::全读() const { return !读对.empty() && std::find(读对.begin(), 读对.end(), false) == 读对.end(); }

namespace {

// The full-size read sees at most about 3 pixels per module: beyond it a reader finds
// nothing new in square modules, and the time would grow with the picture. A reader that
// fails there gets views of about 4 and 8 (each reader has sizes it happens to fail at,
// and a faint code may need more pixels). A styled picture is read at its own resolution
// instead (判读图片's 原大小): averaged down to 3 pixels a module, dots, bars and round
// finders blur into the squares they stand for and read where the picture itself, as a
// phone close to it sees it, does not (zxing-cpp rejects a dot centre in a square ring at
// full size, zbar a circle ring at some sizes).
constexpr double 读取模块像素 = 3.0;
constexpr std::array<double, 2> 复读模块像素 = {4.0, 8.0};

// What a phone meets, in the order the verdict names them, with the pixels per module the
// camera sees (a picture whose modules are already smaller is taken as it is).
struct 条件 {
    情形 种类;
    double 目标;
};
constexpr double 倾斜目标 = 3.0;
constexpr std::array<条件, 4> 条件表{
    {{情形::远处, 2.5}, {情形::轻微失焦, 3.0}, {情形::倾斜, 倾斜目标}, {情形::压缩, 3.0}}};
// "From a distance" is one distance among several: a picture lost at 2.5 px a module by
// every reader is tried once more at this size before the condition counts as lost.
constexpr double 远处另一尺寸 = 2.8;
constexpr double 倾斜角度 = 7.0, 倾斜梯形 = 0.03;
// A remedy is also read tilted these ways, (angle, keystone): every reader must read all
// of them but one.
constexpr std::array<std::pair<double, double>, 8> 另外倾斜{
    {{-7.5, -0.03}, {-7.5, 0.03}, {-5.5, -0.03}, {-5.5, 0.03}, {5.5, -0.03}, {5.5, 0.03}, {7.5, -0.03}, {7.5, 0.03}}};
// A change is offered only when it also reads with room to spare: the distance and the
// focus are read once more at this share of their module sizes (2.3 px a module from a
// distance, 2.88 out of focus; the blur already takes a third of a module each way there).
// A picture that reads only just reads or not by where the module edges fall on the
// camera's pixels, which no check can know.
constexpr double 补救余量(情形 种类) {
    switch (种类) {
        case 情形::远处: return 0.92;
        case 情形::轻微失焦: return 0.96;
        default: return 1.0;
    }
}
// Grey views of at least this many pixels (about version 28 at 3 pixels a module) are
// read on two threads.
constexpr std::size_t 并行下限 = 150'000;

bool 含非ASCII(std::string_view 文本) {
    return std::any_of(文本.begin(), 文本.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

bool 读对(const std::optional<读取结果>& r, std::string_view 文本) { return r && r->文本 == 文本; }

// Whether a reader that showed other text read the right bytes (its guess of the character
// set went wrong): its own bytes where it gave them, else the bytes it reads in 图.
bool 字节对(const 读取器& 读者, const 读取结果& r, const 灰度图& 图, double 每模块, std::string_view 文本) {
    if (r.字节) return *r.字节 == 文本;
    const std::optional<std::string> 原 = 读者.读字节(图, {每模块, false});
    return 原 && *原 == 文本;
}

// Which readers read one view, in 顺序 (readers that read the full-size picture first).
// The first is asked; where it reads, the others are taken to read when they read the
// full-size picture (asked as well with 问全部); where it fails, every other is asked.
struct 视图读法 {
    读取器组 读取器们;
    std::vector<std::size_t> 顺序;
    const std::vector<bool>* 全尺寸;
    std::string_view 文本;

    bool 读(std::size_t i, const 灰度图& 图, double 目标) const {
        return 读对(读取器们[i]->读(图, {目标, false}), 文本);
    }
    // Per reader, as listed.
    std::vector<bool> 读视图(const 灰度图& 图, double 目标, bool 问全部) const {
        std::vector<bool> 读出(读取器们.size(), false);
        const bool 首读 = 读(顺序.front(), 图, 目标);
        读出[顺序.front()] = 首读;
        for (std::size_t j = 1; j < 顺序.size(); ++j) {
            const std::size_t i = 顺序[j];
            读出[i] = 首读 ? (*全尺寸)[i] && (!问全部 || 读(i, 图, 目标)) : 读(i, 图, 目标);
        }
        return 读出;
    }
    // Every reader asked.
    std::vector<bool> 全问(const 灰度图& 图, double 目标) const {
        std::vector<bool> 读出(读取器们.size());
        for (std::size_t i = 0; i < 读出.size(); ++i) 读出[i] = 读(i, 图, 目标);
        return 读出;
    }
};

bool 有(const std::vector<bool>& v) { return std::find(v.begin(), v.end(), true) != v.end(); }
bool 全(const std::vector<bool>& v) { return std::find(v.begin(), v.end(), false) == v.end(); }

// A picture counted: some reader lost it (缺读), or all did (丢失).
bool 计入(判读& 结果, const std::vector<bool>& 读出) {
    结果.缺读数 += 有(读出) && !全(读出);
    结果.丢失数 += !有(读出);
    return 结果.稳妥();
}

// A remedy that every reader read so far is read once more as a phone may meet it just as
// well: every condition from the picture moved half a module, the module edges between the
// view's pixels (where the module edges fall on the camera's pixels decides whether a
// picture that only just reads is read; a camera does not line them up with its pixels), and
// tilted eight ways (a picture that reads only just tilted reads at some angles and not at
// others; one of the eight lost is within "nearly all"). Each view is read by every reader
// and counted as the first reading counts them; the reads stop once one reader loses it.
void 错位再读(const 灰度图& 底图, int 模块像素, double 每模块, const 视图读法& 读法, 判读& 结果) {
    if (!结果.稳妥() || 底图.宽 == 0 || 底图.高 == 0) return;
    // About half a module. Where the view is the picture itself (modules of whole pixels,
    // their edges on the view's pixel edges), whole pixels and a half: exactly the view of a
    // camera whose pixels straddle those edges, which a whole-pixel move never shows. A view
    // averaged down from larger modules is moved whole pixels (its edges already fall where
    // the averaging puts them; half a pixel there would blur it more than a camera does).
    const bool 原图即视图 = std::abs(每模块 - 模块像素) < 1e-9;
    const 灰度图 移图 = 原图即视图 ? 错位(底图, static_cast<int>(每模块 / 2), true)
                                   : 错位(底图, std::max(1, static_cast<int>(std::lround(每模块 / 2))), false);
    auto 缩放 = [&](double 目标) { return 目标 >= 每模块 ? 移图 : 按比重采样(移图, 目标 / 每模块); };
    for (const 条件& c : 条件表) {
        const double 目标 = std::min(c.目标, 每模块);
        bool 好 = true;
        switch (c.种类) {
            case 情形::远处: 好 = 计入(结果, 读法.全问(缩放(目标), 目标)); break;
            case 情形::轻微失焦: 好 = 计入(结果, 读法.全问(模糊(缩放(目标)), 目标)); break;
            case 情形::压缩: 好 = 计入(结果, 读法.全问(JPEG往返(缩放(目标), 60), 目标)); break;
            case 情形::倾斜: {
                // The first view lost is forgiven; the second is counted.
                int 失读 = 0;
                for (const auto& [角度, 梯形] : 另外倾斜) {
                    const std::vector<bool> 读出 =
                        读法.全问(倾斜(底图, std::min(1.0, 目标 / 每模块), 角度, 梯形), 目标);
                    if (全(读出) || ++失读 < 2) continue;
                    好 = 计入(结果, 读出);
                    break;
                }
                break;
            }
        }
        if (!好) return;
    }
}

// The full-size reads: each reader's best read of the picture (or of larger views of it,
// where it fails), and the bytes of the first reader (as listed) that read anything.
struct 全尺寸读出 {
    std::vector<std::optional<读取结果>> 结果;
    std::optional<std::string> 字节;
};

}  // namespace

namespace {

// Reads the full-size picture with every reader; a reader that fails tries larger views,
// made from the picture when first needed.
class 全尺寸读法 {
public:
    // 底图 is the first view, 每模块 its pixels a module; 大 when it is larger than a
    // reader's usual view (the picture at its own resolution), worth the reader's own
    // downscaled tries.
    全尺寸读法(const RGB图片& 图片, int 模块像素, const 灰度图& 底图, double 每模块, bool 大, 读取器组 读取器们,
               std::string_view 文本, bool 并行)
        : 图片_(图片),
          模块像素_(模块像素),
          底图_(底图),
          每模块_(每模块),
          大_(大),
          读取器们_(读取器们),
          文本_(文本),
          并行_(并行) {}

    // 反 true: inverted, as many phone apps try when the upright picture fails. 预读 holds
    // reads of the upright view already made (empty where none).
    全尺寸读出 读(bool 反, const std::vector<std::optional<读取结果>>& 预读) {
        // The upright view is read where it lies; only an inverted one is a new picture.
        灰度图 反图;
        auto 视图 = [&](const 灰度图& 图) -> const 灰度图& { return 反 ? (反图 = 反色(图)) : 图; };
        const 灰度图& 首图 = 视图(底图_);
        全尺寸读出 出{读首图(首图, 反, 预读), {}};
        std::vector<std::optional<std::string>> 字节(读取器们_.size());
        取字节(出, 字节, 首图, 每模块_);
        for (std::size_t v = 0; v < 大图_.size() && !全对(出); ++v) {
            const auto* 大 = 大视图(v);
            if (!大) continue;
            const 灰度图& 次图 = 视图(大->first);
            for (std::size_t i = 0; i < 读取器们_.size(); ++i) {
                if (读对(出.结果[i], 文本_)) continue;
                std::optional<读取结果> r = 读取器们_[i]->读(次图, {大->second, true});
                if (!r || (!读对(r, 文本_) && 出.结果[i])) continue;
                出.结果[i] = std::move(r);
                if (!前者读出(出, i) && !出.结果[i]->字节) 字节[i] = 读取器们_[i]->读字节(次图, {大->second, false});
            }
        }
        for (std::size_t i = 0; i < 读取器们_.size() && !出.字节; ++i)
            if (出.结果[i]) 出.字节 = 出.结果[i]->字节 ? 出.结果[i]->字节 : 字节[i];
        return 出;
    }

private:
    // Every reader on the first view: those not read before each on a thread of their own
    // beside the first of them, which reads here.
    std::vector<std::optional<读取结果>> 读首图(const 灰度图& 图, bool 反,
                                                const std::vector<std::optional<读取结果>>& 预读) const {
        std::vector<std::optional<读取结果>> 结果(读取器们_.size());
        std::vector<std::future<std::optional<读取结果>>> 另读(读取器们_.size());
        std::optional<std::size_t> 此处;
        for (std::size_t i = 0; i < 读取器们_.size(); ++i) {
            if (!反 && i < 预读.size() && 预读[i]) {
                结果[i] = 预读[i];
            } else if (!此处) {
                此处 = i;
            } else {
                另读[i] = 另线程(并行_, [&, i] { return 读取器们_[i]->读(图, {每模块_, 大_, 大_}); });
            }
        }
        if (此处) 结果[*此处] = 读取器们_[*此处]->读(图, {每模块_, 大_, 大_});
        for (std::size_t i = 0; i < 另读.size(); ++i)
            if (另读[i].valid()) 结果[i] = 另读[i].get();
        return 结果;
    }

    // The bytes of what each reader read in 图, where no reader before it read anything.
    void 取字节(const 全尺寸读出& 出, std::vector<std::optional<std::string>>& 字节, const 灰度图& 图,
                double 每模块) const {
        for (std::size_t i = 0; i < 读取器们_.size(); ++i)
            if (出.结果[i] && !出.结果[i]->字节 && !前者读出(出, i))
                字节[i] = 读取器们_[i]->读字节(图, {每模块, 大_, 大_});
    }

    static bool 前者读出(const 全尺寸读出& 出, std::size_t i) {
        return std::any_of(出.结果.begin(), 出.结果.begin() + static_cast<std::ptrdiff_t>(i),
                           [](const std::optional<读取结果>& r) { return r.has_value(); });
    }

    bool 全对(const 全尺寸读出& 出) const {
        return std::all_of(出.结果.begin(), 出.结果.end(), [&](const auto& r) { return 读对(r, 文本_); });
    }

    // About 4 px a module, then about 8 (or the picture's own size when smaller); skipped
    // when it is no larger than the view before it.
    const std::pair<灰度图, double>* 大视图(std::size_t v) {
        const double 前 = v == 0 || !大图_[0] ? 每模块_ : std::max(每模块_, 大图_[0]->second);
        if (前 >= 模块像素_) return nullptr;  // the picture itself was read
        if (!大图_[v]) 大图_[v] = 读取底图(图片_, 模块像素_, 复读模块像素[v]);
        return 大图_[v]->second > 前 ? &*大图_[v] : nullptr;
    }

    const RGB图片& 图片_;
    int 模块像素_;
    const 灰度图& 底图_;
    double 每模块_;
    bool 大_;
    读取器组 读取器们_;
    std::string_view 文本_;
    bool 并行_;
    std::array<std::optional<std::pair<灰度图, double>>, 2> 大图_;
};

}  // namespace

namespace {

// A remedy must be read by every reader in the upright view (every condition is made from
// it): the quick readers first, so that most changes that fail cost one quick read. Their
// reads, or nullopt when one of them fails (text shown garbled is noted in 结果, so that
// the change is tried again with the designator).
std::optional<std::vector<std::optional<读取结果>>> 快读(const 灰度图& 底图, double 每模块, bool 大,
                                                         std::string_view 文本, 读取器组 读取器们, 判读& 结果) {
    std::vector<std::optional<读取结果>> 预读(读取器们.size());
    for (std::size_t i = 0; i < 读取器们.size(); ++i) {
        if (!读取器们[i]->快()) continue;
        预读[i] = 读取器们[i]->读(底图, {每模块, 大, 大});
        if (读对(预读[i], 文本)) continue;
        if (预读[i] && 含非ASCII(文本) && 字节对(*读取器们[i], *预读[i], 底图, 每模块, 文本)) {
            结果.乱码 = true;
            结果.乱码者 = i;
        }
        return std::nullopt;
    }
    return 预读;
}

// The full-size reads recorded; 底图 turned to its inverse where only that reads.
void 读全尺寸(全尺寸读法& 读法, 灰度图& 底图, double 每模块, std::string_view 文本, 读取器组 读取器们,
              const std::vector<std::optional<读取结果>>& 预读, 判读& 结果) {
    全尺寸读出 出 = 读法.读(false, 预读);
    auto 读出了 = [](const 全尺寸读出& o) {
        return std::any_of(o.结果.begin(), o.结果.end(), [](const auto& r) { return r.has_value(); });
    };
    if (!读出了(出)) {
        全尺寸读出 反 = 读法.读(true, 预读);
        if (读出了(反)) {
            出 = std::move(反);
            结果.反色 = true;
            底图 = 反色(std::move(底图));
        }
    }
    for (std::size_t i = 0; i < 读取器们.size(); ++i) {
        结果.读对.push_back(读对(出.结果[i], 文本));
        结果.显示.push_back(出.结果[i] ? std::optional(出.结果[i]->文本) : std::nullopt);
    }
    结果.读出字节 = std::move(出.字节);
    // A reader may guess the character set of undeclared bytes; the bytes may still be right.
    for (std::size_t i = 0; i < 读取器们.size() && !结果.乱码 && 含非ASCII(文本); ++i) {
        if (!出.结果[i] || 结果.读对[i]) continue;
        if (字节对(*读取器们[i], *出.结果[i], 底图, 每模块, 文本)) {
            结果.乱码 = true;
            结果.乱码者 = i;
        }
    }
}

// One condition read: what is recorded, and whether it adds a picture that some reader
// lost (缺读) or that all lost (丢失).
struct 条件读出 {
    情形读取 记;
    std::vector<bool> 读出;
};

情形读取 记录(const 条件& c, double 目标, const std::vector<bool>& 读出, 读取器组 读取器们) {
    情形读取 记{c.种类, 目标, 有(读出), {}};
    for (std::size_t i = 0; i < 读出.size(); ++i)
        if (!读出[i]) 记.未读出读取器.emplace_back(读取器们[i]->名称());
    return 记;
}

}  // namespace

判读 判读图片(const RGB图片& 图片, int 模块像素, std::string_view 文本, bool 严格, bool 原大小, 读取器组 读取器们) {
    判读 结果;
    if (读取器们.empty()) return 结果;
    // Named rather than bound: lambdas below use both, and clang 14 cannot capture bindings.
    std::pair<灰度图, double> 底图与比 = 读取底图(图片, 模块像素, 读取模块像素);
    灰度图& 底图 = 底图与比.first;
    const double 每模块 = 底图与比.second;
    // The full-size read of a styled picture: the picture at its own resolution (within the
    // largest grey picture), where the view above averages it down. The conditions are made
    // from the view above as for any picture.
    std::optional<std::pair<灰度图, double>> 原图;
    if (原大小 && 模块像素 > 每模块 + 0.25) 原图 = 读取底图(图片, 模块像素, 模块像素);
    const 灰度图& 首图 = 原图 ? 原图->first : 底图;
    const double 首每模块 = 原图 ? 原图->second : 每模块;
    std::vector<std::optional<读取结果>> 预读;
    if (严格) {
        std::optional<std::vector<std::optional<读取结果>>> 快 =
            快读(首图, 首每模块, 原图.has_value(), 文本, 读取器们, 结果);
        if (!快) return 结果;
        预读 = std::move(*快);
    }
    // A big picture is read on two threads: the readers side by side at full size, and the
    // tilted view beside the other conditions.
    const bool 并行 =
        std::max(首图.像素.size(), 底图.像素.size()) >= 并行下限 && std::thread::hardware_concurrency() > 1;
    {
        全尺寸读法 读法(图片, 模块像素, 首图, 首每模块, 原图.has_value(), 读取器们, 文本, 并行);
        读全尺寸(读法, 底图, 每模块, 文本, 读取器们, 预读, 结果);
    }
    原图.reset();
    if (!结果.可读()) return 结果;
    if (!结果.全读()) ++结果.缺读数;

    // The readers that read the full-size picture go first.
    视图读法 读法{读取器们, {}, &结果.读对, 文本};
    for (const bool 先 : {true, false})
        for (std::size_t i = 0; i < 读取器们.size(); ++i)
            if (结果.读对[i] == 先) 读法.顺序.push_back(i);

    // Each module size is resampled once (several conditions start from the same view); a
    // map keeps the views it hands out where they are.
    std::map<double, 灰度图> 缩放缓存;
    auto 缩放 = [&](double 目标) -> const 灰度图& {
        const double 比 = 目标 / 每模块;
        if (比 >= 1.0) return 底图;
        auto [位置, 新] = 缩放缓存.try_emplace(目标);
        if (新) 位置->second = 按比重采样(底图, 比);
        return 位置->second;
    };
    // One condition read from its picture, its module sizes at 余量 of theirs; 另图(k) gives
    // the view at the second distance, k pixels a module.
    auto 读条件 = [&](const 条件& c, const 灰度图& 图, double 目标, double 余量, auto&& 另图) {
        std::vector<bool> 读出 = 读法.读视图(图, 目标, 严格);
        const double 另一距离 = 远处另一尺寸 * 余量;
        if (!有(读出) && c.种类 == 情形::远处 && 每模块 > 另一距离) 读出 = 读法.读视图(另图(另一距离), 另一距离, false);
        return 条件读出{记录(c, 目标, 读出, 读取器们), 读出};
    };
    auto 无另图 = [](double) -> const 灰度图& { throw std::logic_error("判读图片: no second distance here"); };
    // The tilted view is the costliest to make and to read.
    auto 读倾斜 = [&](double 余量) {
        const double 目标 = std::min(倾斜目标 * 余量, 每模块);
        const 灰度图 图 = 倾斜(底图, std::min(1.0, 目标 / 每模块), 倾斜角度, 倾斜梯形);
        return 读条件({情形::倾斜, 倾斜目标}, 图, 目标, 余量, 无另图);
    };
    灰度图 自有;  // the picture of the condition at hand, when it is not a scaled view
    auto 造图 = [&](情形 种类, double 目标) -> const 灰度图& {
        switch (种类) {
            case 情形::远处: return 缩放(目标);
            case 情形::轻微失焦: return 自有 = 模糊(缩放(目标));
            case 情形::倾斜: break;
            case 情形::压缩: return 自有 = JPEG往返(缩放(目标), 60);
        }
        return 缩放(目标);
    };
    // The share of each condition's module size being read: a remedy is read a second time
    // with room to spare.
    for (const bool 首遍 : {true, false}) {
        if (!首遍 && !严格) break;
        // The second pass reads the distance and the focus, where a picture that reads only
        // just is lost first (the tilted view is made at fewer pixels a module than a
        // camera's already, and the JPEG view's blocks at smaller modules test the codec
        // more than the code), and only where it changes the module size (a picture of
        // small modules is read at its own size in both).
        auto 余量之 = [&](const 条件& c) { return 首遍 ? 1.0 : 补救余量(c.种类); };
        auto 要读 = [&](const 条件& c) {
            return 首遍 || std::min(c.目标 * 余量之(c), 每模块) < std::min(c.目标, 每模块);
        };
        std::future<条件读出> 倾斜读出;
        const 条件 倾斜条件{情形::倾斜, 倾斜目标};
        if (要读(倾斜条件)) 倾斜读出 = 另线程(并行, [&, 余量 = 余量之(倾斜条件)] { return 读倾斜(余量); });
        for (const 条件& c : 条件表) {
            if (!要读(c)) continue;
            const double 余量 = 余量之(c);
            条件读出 出;
            if (c.种类 == 情形::倾斜) {
                出 = 倾斜读出.get();
            } else {
                const double 目标 = std::min(c.目标 * 余量, 每模块);
                出 = 读条件(c, 造图(c.种类, 目标), 目标, 余量, 缩放);
            }
            计入(结果, 出.读出);
            if (首遍) 结果.情形列表.push_back(std::move(出.记));
            if (严格 && !结果.稳妥()) return 结果;
        }
    }
    if (严格) 错位再读(底图, 模块像素, 每模块, 读法, 结果);
    return 结果;
}

}  // namespace lumetta::check::内部
