/*
 * Implements the setters of the system variables, the getters of those derived from other objects,
 * and the switching of layouts and active viewports. Changes that reactors must hear of go through
 * changeVariable, which wraps the assignment in notifications before and after it. Stored
 * variables live in the database itself; others live in the model layout, the current layout or
 * the paper layout used last, so what they return can change with the layout. TILEMODE and CVPORT
 * have no storage of their own: they are worked out from the current layout and its active
 * viewport.
 */
#include "sdk/db/OdDbDatabase.h"
#include "sdk/db/views/OdDbLayout.h"
#include "sdk/db/views/OdDbViewTableRecord.h"
#include "sdk/db/views/OdDbViewport.h"

/// The name and the two notifications of a variable, as changeVariable takes them.
#define ODDB_VARIABLE(NAME)                                                                                            \
#NAME, &OdDbDatabaseReactor::headerSysVar_##NAME##_WillChange, &OdDbDatabaseReactor::headerSysVar_##NAME##_Changed

namespace
{
constexpr std::int16_t kNoViewport = -1;

OdDbLayoutPtr openLayout(OdDbObjectId id)
{
    // Opened for reading even where a setter then assigns a field, which is how such a change
    // stays out of the layout's own modifications.
    return id.safeOpenObject(OdDb::kForRead, true);
}

// Takes both kinds of viewport, the entity of a paper layout and the table record of the model
// layout. Anything else gives kNoViewport.
std::int16_t viewportNumber(OdDbObjectId id)
{
    const OdDbObjectPtr object = id.openObject();
    if (const OdDbViewportPtr viewport = OdDbViewport::cast(object))
        return viewport->number();
    const OdDbViewportTableRecordPtr tile = OdDbViewportTableRecord::cast(object);
    return tile ? tile->number() : kNoViewport;
}
} // namespace

// Reactors hear the general notification before the variable's own, both before and after the
// assignment. This form neither compares values nor raises the change count; that is left to the
// caller or to the assignment.
template <class Assignment>
void OdDbDatabase::changeVariable(const char* name, Notification willChange, Notification changed,
                                  const Assignment& assign)
{
    const OdString text = name;
    m_reactors.notify(&OdDbDatabaseReactor::headerSysVarWillChange, this, text);
    m_reactors.notify(willChange, this);
    assign();
    m_reactors.notify(&OdDbDatabaseReactor::headerSysVarChanged, this, text);
    m_reactors.notify(changed, this);
}

template <class Value>
void OdDbDatabase::changeVariable(const char* name, Notification willChange, Notification changed, Value& variable,
                                  const Value& value)
{
    // Setting the value a variable already has is silent: no notification and no new change count.
    if (variable == value)
        return;
    // The count rises inside the assignment, so reactors told of the change already see both the
    // new value and the new count. The variable may be a field of a layout; the pointer that
    // opened it lasts until this call returns.
    changeVariable(name, willChange, changed, [&] {
        variable = value;
        ++m_changeCount;
    });
}

// The matching getters are inline in the class; the initial value in the variable list is ignored
// here.
#define ODDB_SETTER(NAME, Type, ...)                                                                                   \
    void OdDbDatabase::set##NAME(Type value)                                                                           \
    {                                                                                                                  \
        changeVariable(ODDB_VARIABLE(NAME), m_##NAME, value);                                                          \
    }
ODDB_STORED_VARIABLES(ODDB_SETTER)

// These live in a layout but do not count as its modification. The extents do not even count as a change of the
// drawing: every redraw writes them, and would otherwise call for the next.
#define ODDB_LAYOUT_VARIABLE(NAME, Type, layoutId, field)                                                              \
    Type OdDbDatabase::get##NAME() const                                                                               \
    {                                                                                                                  \
        return openLayout(layoutId)->field;                                                                            \
    }                                                                                                                  \
    void OdDbDatabase::set##NAME(Type value)                                                                           \
    {                                                                                                                  \
        changeVariable(ODDB_VARIABLE(NAME), openLayout(layoutId)->field, value);                                       \
    }
#define ODDB_EXTENTS_VARIABLE(NAME, layoutId, field)                                                                   \
    OdGePoint3d OdDbDatabase::get##NAME() const                                                                        \
    {                                                                                                                  \
        return openLayout(layoutId)->field;                                                                            \
    }                                                                                                                  \
    void OdDbDatabase::set##NAME(OdGePoint3d value)                                                                    \
    {                                                                                                                  \
        if (value != get##NAME())                                                                                      \
            changeVariable(ODDB_VARIABLE(NAME), [&] { openLayout(layoutId)->field = value; });                         \
    }

ODDB_LAYOUT_VARIABLE(ANNOALLVISIBLE, bool, m_currentLayoutId, m_annoAllVisible)
ODDB_LAYOUT_VARIABLE(PSLTSCALE, bool, m_currentLayoutId, m_psltscale)
ODDB_LAYOUT_VARIABLE(LIMMIN, OdGePoint2d, m_modelLayoutId, m_limmin)
ODDB_LAYOUT_VARIABLE(LIMMAX, OdGePoint2d, m_modelLayoutId, m_limmax)
ODDB_LAYOUT_VARIABLE(PLIMMIN, OdGePoint2d, m_paperLayoutId, m_limmin)
ODDB_LAYOUT_VARIABLE(PLIMMAX, OdGePoint2d, m_paperLayoutId, m_limmax)
ODDB_EXTENTS_VARIABLE(EXTMIN, m_modelLayoutId, m_extmin)
ODDB_EXTENTS_VARIABLE(EXTMAX, m_modelLayoutId, m_extmax)
ODDB_EXTENTS_VARIABLE(PEXTMIN, m_paperLayoutId, m_extmin)
ODDB_EXTENTS_VARIABLE(PEXTMAX, m_paperLayoutId, m_extmax)

OdDbAnnotationScalePtr OdDbDatabase::getCANNOSCALE() const
{
    return m_contextManager->contextCollection(ODDB_ANNOTATIONSCALES_COLLECTION)->currentContext();
}

void OdDbDatabase::setCANNOSCALE(OdDbAnnotationScalePtr scale)
{
    if (!scale)
        throw OdError(eNullObjectPointer);
    OdDbObjectContextCollection* scales = m_contextManager->contextCollection(ODDB_ANNOTATIONSCALES_COLLECTION);
    scales->addContext(scale);
    // What becomes current is the scale the collection returns for this name, not the argument
    // itself. It therefore has to be added first.
    changeVariable(ODDB_VARIABLE(CANNOSCALE), scales->m_current, scales->getContext(scale->getName()));
}

bool OdDbDatabase::getTILEMODE() const
{
    return m_currentLayoutId == m_modelLayoutId;
}

void OdDbDatabase::setTILEMODE(bool tiled)
{
    // Leaving the model layout returns to the paper layout that was current last, not to the first
    // one.
    setCurrentLayout(tiled ? m_modelLayoutId : m_paperLayoutId);
}

void OdDbDatabase::setCurrentLayout(OdDbObjectId layoutId)
{
    const bool toModel = OdDbLayoutPtr(layoutId.safeOpenObject())->modelType();
    if (layoutId.database() != this)
        throw OdError(eWrongDatabase);
    // m_paperLayoutId follows only moves to paper, so it outlasts a visit to the model layout.
    // After going from "Layout1" to a second layout and on to the model, setTILEMODE(false) leads
    // back to the second.
    const auto switchLayout = [&] {
        m_currentLayoutId = layoutId;
        if (!toModel)
            m_paperLayoutId = layoutId;
        ++m_changeCount;
    };
    // Both sides are compared before the switch. Moving between two paper layouts leaves TILEMODE
    // false, so it raises the change count but notifies nobody; choosing the current layout again
    // does nothing.
    if (toModel != getTILEMODE())
        changeVariable(ODDB_VARIABLE(TILEMODE), switchLayout);
    else if (layoutId != m_currentLayoutId)
        switchLayout();
}

std::int16_t OdDbDatabase::getCVPORT() const
{
    return viewportNumber(activeViewportId());
}

void OdDbDatabase::setCVPORT(std::int16_t number)
{
    const OdDbObjectIdArray viewportIds = openLayout(m_currentLayoutId)->getViewportArray();
    // Each viewport is opened in turn to read its number, and the first match wins. Without a
    // match a null id goes on to setActiveViewportId, whose membership check decides.
    const auto found = std::ranges::find(viewportIds, number, viewportNumber);
    setActiveViewportId(found == viewportIds.end() ? OdDbObjectId::kNull : *found);
}

void OdDbDatabase::setActiveViewportId(OdDbObjectId viewportId)
{
    const OdDbLayoutPtr layout = openLayout(m_currentLayoutId);
    // Tested before anything is assigned, so a refused id leaves the active viewport as it was.
    if (!layout->getViewportArray().contains(viewportId))
        throw OdError(eInvalidInput);
    // The field is first brought in line with what the layout reports as active, because
    // changeVariable compares against the field. Choosing the viewport that already counts as
    // active thus stays silent.
    layout->m_activeViewportId = layout->activeViewportId();
    changeVariable(ODDB_VARIABLE(CVPORT), layout->m_activeViewportId, viewportId);
}
