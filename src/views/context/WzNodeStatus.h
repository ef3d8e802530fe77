#pragma once

#include <cstdint>

class CWzGsEntityNodeImpl;
class OdGeExtents3d;
class OdGePoint3d;

/// What is known about the graphics node being drawn, and what its drawing found out.
/// A local of whoever draws the node, who puts it on the context's stack with a CWzNodeStatusStackGuard.
/// Owns nothing that it points to.
class CWzNodeStatus
{
public:
    CWzNodeStatus(CWzGsEntityNodeImpl* node, bool drawForExtents, bool completelyInside)
        : m_node(node), m_drawForExtents(drawForExtents), m_completelyInside(completelyInside)
    {
    }

    CWzGsEntityNodeImpl* GetGsNode() { return m_node; }
    const CWzGsEntityNodeImpl* GetGsNode() const { return m_node; }

    /// The node would be hidden, and is drawn only so that its size becomes known.
    bool IsDrawForExtents() const { return m_drawForExtents; }
    void SetDrawForExtents(bool on) { m_drawForExtents = on; }

    // Where the node lies in relation to the queried area.
    bool IsOnePointInside() const { return m_onePointInside; }
    void SetOnePointInside(bool on) { m_onePointInside = on; }
    bool IsOnePointOutside() const { return m_onePointOutside; }
    void SetOnePointOutside(bool on) { m_onePointOutside = on; }
    bool IsCompletelyInside() const { return m_completelyInside; }
    void SetCompletelyInside(bool on) { m_completelyInside = on; }

    /// What the node's drawable answered from setAttributes.
    std::uint32_t GetFlagsOfSetAttributes() const { return m_flagsOfSetAttributes; }
    void SetFlagsOfSetAttributes(std::uint32_t flags) { m_flagsOfSetAttributes = flags; }

    // Level of detail: when set, the whole node is drawn as this point or box.
    const OdGePoint3d* GetOnlyPoint() const { return m_onlyPoint; }
    void SetOnlyPoint(const OdGePoint3d* point) { m_onlyPoint = point; }
    const OdGeExtents3d* GetOnlyBox() const { return m_onlyBox; }
    void SetOnlyBox(const OdGeExtents3d* box) { m_onlyBox = box; }
    bool IsReducedToPointOrBox() const { return m_onlyPoint || m_onlyBox; }

    /// The colour in which something of the node was last drawn; 0 until then.
    std::uint32_t GetLastUsedColor() const { return m_lastUsedColor; }
    void SetDrawn(std::uint32_t color) { m_lastUsedColor = color; }
    bool IsDrawn() const { return m_lastUsedColor != 0; }

private:
    CWzGsEntityNodeImpl* m_node;
    bool m_drawForExtents;
    bool m_onePointInside = false;
    bool m_onePointOutside = false;
    bool m_completelyInside;
    std::uint32_t m_flagsOfSetAttributes = 0;
    const OdGePoint3d* m_onlyPoint = nullptr;
    const OdGeExtents3d* m_onlyBox = nullptr;
    std::uint32_t m_lastUsedColor = 0;
};
