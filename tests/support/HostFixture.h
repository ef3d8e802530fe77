#pragma once

#include "host/WzHostDocument.h"
#include "host/WzHostSession.h"
#include "kernel/WzSettings.h"
#include "sdk/db/views/OdDbViewport.h"

#include <gmock/gmock.h>

/// A running library and an empty, active document. Whatever a test does to the settings is undone after it.
class HostFixture : public testing::Test
{
protected:
    explicit HostFixture(CWzHostDocument::Cache cache = CWzHostDocument::Cache::On) : m_document(cache) {}
    ~HostFixture() override { WzSettings() = m_originalSettings; }

    CWzDatabase& Database() const { return m_document.Database(); }
    OdDbObjectId SheetId() const { return Database().findLayoutNamed("Layout1"); }

    /// Into model space unless a block is given.
    OdDbObjectId AddLine(const OdGePoint3d& from, const OdGePoint3d& to, const OdDbObjectId& blockId = {});
    /// A viewport on the sheet of "Layout1" that shows model space about its origin at full scale.
    OdDbObjectId AddViewport(const OdGePoint2d& center, double width, double height);

    const CWzSettings m_originalSettings = WzSettings();
    CWzHostSession m_session;
    CWzHostDocument m_document;
};

/// An object of a database, open for writing until the end of the statement: `Edit<OdDbLine>(id)->setEndPoint(p)`.
template <class T = OdDbObject>
OdSmartPtr<T> Edit(const OdDbObjectId& id)
{
    return id.safeOpenObject(OdDb::kForWrite, true);
}
