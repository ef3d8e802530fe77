#pragma once

#include "kernel/WzCoordinateSystem.h"
#include "kernel/WzString.h"
#include "sdk/db/OdDbDatabase.h"

#include <atomic>
#include <cstdint>
#include <map>

class CWzGsModel;
class CWzView;
class OdDbViewportSettings;

/// A drawing as the application opens it: the SDK's database, together with its graphics model and with the answers
/// that depend on its current layout and active viewport.
class CWzDatabase : public OdDbDatabase
{
public:
    ODRX_DECLARE_MEMBERS(CWzDatabase);

    /// The bit of the state word which says that a camera has moved since the word was last cleared.
    static constexpr std::uint16_t kViewModified = 0x10;

    /// Choices of the application for this drawing.
    struct Options
    {
        bool displaySilhouettes = false; ///< The outline of a 3D solid follows the view direction.
        bool oleFramesSelectable = true;
        bool thumbnailWithBackground = true;
    };

    /// Null until the host, which owns the model, sets it.
    CWzGsModel* GetGsModel() const { return m_gsModel; }
    void SetGsModel(CWzGsModel* model) { m_gsModel = model; }

    // Layouts and viewports.
    bool IsModelLayoutActive() const { return currentLayoutId() == modelLayoutId(); }
    /// Of the given layout, or of the current one for the null id.
    OdDbObjectId GetActiveViewportId(const OdDbObjectId& layoutId = OdDbObjectId::kNull) const;
    /// The block that is being edited: the sheet's while its overall viewport is active, else model space.
    OdDbObjectId GetActiveBlockId() const;
    /// The view of this drawing's document that shows a viewport; null when there is none.
    CWzView* GetWzView(const OdDbObjectId& viewportId) const;
    /// Snap, grid and UCS icon of the active viewport; the defaults when there is none. Good until it is changed.
    const OdDbViewportSettings& GetActiveViewportSettings() const;
    /// Where commands keep the coordinate systems that they mean to come back to. A new name gives an empty stack.
    CWzCoordinateSystemStack& GetCoordinateSystemStack(const CWzString& name) { return m_coordinateSystems[name]; }

    /// Whether the annotation scale stretches the dashes of linetypes at present.
    bool ScalesLinetypesByAnnotation() const { return getMSLTSCALE() && IsModelLayoutActive(); }

    Options& GetOptions() { return m_options; }
    const Options& GetOptions() const { return m_options; }
    std::uint16_t GetStateWord() const { return m_stateWord; }
    void SetStateWord(std::uint16_t word) { m_stateWord = word; }

    // Brackets around work that opens many objects without being an edit: a device update, a selection pass, the
    // spreading of an annotation scale. They nest, and `FailUpdate` closes one in place of `EndUpdate`.
    void BeginUpdate() { ++m_updateDepth; }
    void EndUpdate();
    void FailUpdate() { EndUpdate(); }
    bool IsUpdating() const { return m_updateDepth > 0; }

    /// Names the changes that follow, as a history of the drawing would list them.
    void SetOperationName(const CWzString& name) { m_operationName = name; }

private:
    CWzGsModel* m_gsModel = nullptr;
    Options m_options;
    CWzString m_operationName;
    std::map<CWzString, CWzCoordinateSystemStack> m_coordinateSystems;
    std::atomic<int> m_updateDepth = 0;
    std::uint16_t m_stateWord = 0;
};

using CWzDatabasePtr = OdSmartPtr<CWzDatabase>;
