// libFuzzer target of the exports' record intake. One input names an export, then for each
// pointer field of its record how it is filled (null, a valid host object, a valid object
// with fuzzed contents or counts, or memory the access check must reject), then the
// record's other bytes behind a valid size field. The export runs under the automation
// driver, which cancels any dialog that opens. The record ends where an inaccessible page
// begins, and so do the host's lists, so reading past what a field allows faults.
// Checks: the answer is a defined code; after Cancel or a failure the record and the host's
// bitmap are unchanged (Window Level excepted for its record, as it normalises at intake).
#include <fuzzer/FuzzedDataProvider.h>

#include <cstring>
#include <vector>

#include "dialog_records/dialog_record_table.h"
#include "platform/core/virtual_keys.h"
#include "platform/gdi/objects.h"
#include "qvdlgkernel/qvdlgkernel.h"
#include "qvplatform/qvp_automation.h"
#include "qvtoolkit/qvkernel.h"
#include "support/guarded_memory.h"
#include "support/image_fuzz.h"

namespace qvfuzz {
namespace {

namespace qa = qvp::automation;

constexpr int32_t kDepths[] = {1, 2, 4, 8, 12, 16, 24, 32, 48, 64};
constexpr size_t kMaxValidCount = 16;
constexpr int kRecordArena = 5;  // arenas 0-4: one per pointer field

int32_t HelpThatDoesNothing(int32_t, int32_t, void*) { return 0; }

enum Mode : uint8_t { kNull, kValid, kFuzzed, kRejected };

// The host objects one input builds; released at the end of the input whatever happened.
class HostObjects {
public:
    ~HostObjects()
    {
        for (size_t i = 0; i < bitmaps_.size(); ++i) {
            std::memcpy(bitmaps_[i].get(), &pristine_[i], sizeof(QvBitmap));
            qvk_free_bitmap(bitmaps_[i].get());
        }
        for (QVHPALETTE p : palettes_)
            qvp::DeleteObject(p);
        for (QVHBITMAPLIST l : lists_)
            qvk_free_bitmap_list(l);
    }

    QvBitmap* Bitmap(FuzzedDataProvider& in, bool fuzz_fields)
    {
        auto b = std::make_unique<QvBitmap>();
        const int32_t depth = in.PickValueInArray(kDepths);
        const int32_t order = depth == 12 || depth == 16 ? QV_ORDER_GRAY : in.ConsumeIntegralInRange<int32_t>(0, 2);
        const int32_t w = in.ConsumeIntegralInRange<int32_t>(1, 40), h = in.ConsumeIntegralInRange<int32_t>(1, 40);
        if (qvk_alloc_bitmap(b.get(), 164, 1, w, h, depth, order, nullptr, 1, 0, 0) != QV_SUCCESS)
            return nullptr;
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x)
                qvk_put_pixel(b.get(), y, x, static_cast<QVCOLORREF>(x * 0x10305 + y * 0x50301));
        pristine_.push_back(*b);
        if (fuzz_fields) {
            // The public fields after the size, as a host might have scribbled them.
            const std::vector<uint8_t> bytes = in.ConsumeBytes<uint8_t>(offsetof(QvBitmap, pixels) - 4);
            if (!bytes.empty())
                std::memcpy(reinterpret_cast<uint8_t*>(b.get()) + 4, bytes.data(), bytes.size());
        }
        bitmaps_.push_back(std::move(b));
        return bitmaps_.back().get();
    }

    QVHPALETTE Palette(FuzzedDataProvider& in)
    {
        QvBitmap* b = Bitmap(in, false);
        if (b == nullptr || b->bits_per_pixel > 8)
            return nullptr;
        palettes_.push_back(qvk_bitmap_palette(b));
        return palettes_.back();
    }

    QVHBITMAPLIST List()
    {
        QVHBITMAPLIST list = nullptr;
        if (qvk_create_bitmap_list(&list) != QV_SUCCESS)
            return nullptr;
        lists_.push_back(list);
        return list;
    }

    const std::vector<std::unique_ptr<QvBitmap>>& bitmaps() const { return bitmaps_; }
    const std::vector<QvBitmap>& pristine() const { return pristine_; }

private:
    std::vector<std::unique_ptr<QvBitmap>> bitmaps_;
    std::vector<QvBitmap> pristine_;
    std::vector<QVHPALETTE> palettes_;
    std::vector<QVHBITMAPLIST> lists_;
};

GuardedArena& ArenaFor(int which)
{
    static GuardedArena arenas[] = {GuardedArena(4096), GuardedArena(4096), GuardedArena(4096),
                                   GuardedArena(4096), GuardedArena(4096), GuardedArena(65536)};
    return arenas[which];
}

uint32_t& CountField(uint8_t* record, const PointerField& f) { return *reinterpret_cast<uint32_t*>(record + f.count_offset); }

// Fills the pointer field `f` of `record` in `mode`.
void FillPointer(uint8_t* record, const PointerField& f, Mode mode, FuzzedDataProvider& in, HostObjects& host, int arena)
{
    void* value = nullptr;
    if (mode == kRejected) {
        value = ArenaFor(arena).Rejected();
    } else if (mode != kNull) {
        const bool fuzzed = mode == kFuzzed;
        switch (f.kind) {
        case Pointee::Bitmap:
            value = host.Bitmap(in, fuzzed);
            break;
        case Pointee::Palette:
            value = fuzzed ? reinterpret_cast<void*>(in.ConsumeIntegral<uintptr_t>()) : host.Palette(in);
            break;
        case Pointee::BitmapList:
            value = fuzzed ? ArenaFor(arena).End(16) : host.List();
            break;
        case Pointee::Help:
            value = reinterpret_cast<void*>(&HelpThatDoesNothing);
            break;
        case Pointee::IndexList:
        case Pointee::ColourTable: {
            // A valid list holds as many entries as the count says; a fuzzed one keeps a
            // fuzzed count over a few entries, the rest of the count being the guard page.
            uint32_t& count = CountField(record, f);
            if (!fuzzed)
                count %= kMaxValidCount + 1;
            const size_t held = fuzzed ? std::min<size_t>(count, 4) : count;
            auto* entries = static_cast<int32_t*>(ArenaFor(arena).End(held * 4));
            for (size_t i = 0; i < held; ++i)
                entries[i] = in.ConsumeIntegral<int32_t>();
            value = entries;
            break;
        }
        case Pointee::HalftoneSet: {
            const uint32_t count = fuzzed ? in.ConsumeIntegral<uint32_t>() : in.ConsumeIntegralInRange<uint32_t>(0, 3);
            const size_t held = std::min<size_t>(count, 3);
            auto* images = static_cast<QvHalftoneImage*>(ArenaFor(arena).End(held * sizeof(QvHalftoneImage)));
            static const wchar_t kName[] = L"Dots";
            for (size_t i = 0; i < held; ++i) {
                images[i].bitmap = host.Bitmap(in, fuzzed && in.ConsumeBool());
                images[i].name = in.ConsumeBool() ? kName : nullptr;
            }
            static QvHalftoneImageSet set;
            set = QvHalftoneImageSet{0, images, count};
            value = &set;
            break;
        }
        }
    }
    std::memcpy(record + f.offset, &value, sizeof value);
}

std::vector<std::vector<uint8_t>> StoredRowsOf(const HostObjects& host)
{
    std::vector<std::vector<uint8_t>> rows;
    for (const QvBitmap& b : host.pristine())
        rows.push_back(StoredRows(b));
    return rows;
}

bool IsDefinedAnswer(int32_t rc) { return rc == QVDLG_OK || rc == QVDLG_CANCEL || rc == QVDLG_OK_NOT_APPLIED || rc < 0; }

}  // namespace
}  // namespace qvfuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace qvfuzz;
    static const bool ready = qvdk_init() == 1;
    Check(ready);
    FuzzedDataProvider in(data, size);
    const ExportEntry& e = Exports()[in.ConsumeIntegralInRange<size_t>(0, Exports().size() - 1)];
    std::vector<Mode> modes;
    for (size_t i = 0; i < e.pointers.size(); ++i)
        modes.push_back(static_cast<Mode>(in.ConsumeIntegralInRange<int>(kNull, kRejected)));

    auto* record = static_cast<uint8_t*>(ArenaFor(kRecordArena).End(e.size));
    const std::vector<uint8_t> body = in.ConsumeBytes<uint8_t>(e.size - 4);
    if (!body.empty())
        std::memcpy(record + 4, body.data(), body.size());
    const auto size_field = static_cast<uint32_t>(e.size);
    std::memcpy(record, &size_field, 4);

    HostObjects host;
    for (size_t i = 0; i < e.pointers.size(); ++i)
        FillPointer(record, e.pointers[i], modes[i], in, host, static_cast<int>(i));
    const std::vector<uint8_t> record_before(record, record + e.size);
    const std::vector<std::vector<uint8_t>> rows_before = StoredRowsOf(host);

    qa::Script script;
    script.key(qvp::VK_ESCAPE);
    int32_t rc = 0;
    qa::Run(script, [&] { rc = e.run(record); });

    Check(IsDefinedAnswer(rc));
    if (rc == QVDLG_CANCEL || rc < 0) {
        Check(e.changes_record_on_cancel || std::memcmp(record, record_before.data(), e.size) == 0);
        Check(StoredRowsOf(host) == rows_before);
    }
    return 0;
}
