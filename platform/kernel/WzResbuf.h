#pragma once

#include "sdk/ge/OdGePoint3d.h"
#include "sdk/rx/OdString.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>
#include <variant>

/// How the programming interface names an object. `CWzAPI` converts to and from ids.
using CWzEntityName = std::array<std::uint64_t, 2>;

/// Group codes of result buffers.
namespace WzGroupCode
{
// In filters.
constexpr std::int16_t kOperator = -4;
constexpr std::int16_t kType = 0;
constexpr std::int16_t kText = 1;
constexpr std::int16_t kBlockName = 2;
constexpr std::int16_t kHandle = 5;
constexpr std::int16_t kLinetype = 6;
constexpr std::int16_t kLayer = 8;
constexpr std::int16_t kFirstPoint = 10;
constexpr std::int16_t kSecondPoint = 11;
constexpr std::int16_t kElevation = 38;
constexpr std::int16_t kThickness = 39;
constexpr std::int16_t kSize = 40; ///< A radius or a text height.
constexpr std::int16_t kLinetypeScale = 48;
constexpr std::int16_t kInvisible = 60;
constexpr std::int16_t kColor = 62;
constexpr std::int16_t kInPaperSpace = 67;
constexpr std::int16_t kEntity = 330;
constexpr std::int16_t kLineWeight = 370;

// In answers.
constexpr std::int16_t kShort = 5003;
constexpr std::int16_t kEntityName = 5006;
constexpr std::int16_t kPoint3d = 5009;
constexpr std::int16_t kListBegin = 5016;
constexpr std::int16_t kListEnd = 5017;
} // namespace WzGroupCode

/// One link of the lists in which the programming interface takes filters and gives answers. It owns the links after
/// it, so deleting the head frees the list.
struct qrb_resbufW
{
    using Value = std::variant<std::monostate, std::int32_t, double, OdString, OdGePoint3d, CWzEntityName>;

    qrb_resbufW(std::int16_t groupCode, Value content) : code(groupCode), value(std::move(content)) {}
    qrb_resbufW(const qrb_resbufW&) = delete;
    qrb_resbufW& operator=(const qrb_resbufW&) = delete;
    ~qrb_resbufW();

    std::unique_ptr<qrb_resbufW> next;
    std::int16_t code;
    Value value;
};

/// Builds a list and owns it until it is released.
///
///     const CWzResbufList redLines{{WzGroupCode::kType, "LINE"}, {WzGroupCode::kColor, 1}};
///     set.SelectAll(redLines.Get());
class CWzResbufList
{
public:
    using Item = std::pair<std::int16_t, qrb_resbufW::Value>;

    CWzResbufList() = default;
    CWzResbufList(std::initializer_list<Item> items);
    CWzResbufList(const CWzResbufList&) = delete;
    CWzResbufList& operator=(const CWzResbufList&) = delete;

    void Append(std::int16_t code, qrb_resbufW::Value value = {});
    /// Links a whole list in; null adds nothing.
    void Append(std::unique_ptr<qrb_resbufW> list);

    /// Null while the list is empty.
    const qrb_resbufW* Get() const { return m_head.get(); }
    std::unique_ptr<qrb_resbufW> Release();

private:
    std::unique_ptr<qrb_resbufW> m_head;
    std::unique_ptr<qrb_resbufW>* m_end = &m_head;
};
