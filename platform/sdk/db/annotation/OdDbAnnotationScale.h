#pragma once

#include "sdk/db/OdDbObject.h"

#include <vector>

/// The name of the only kind of context that drawings have.
inline constexpr const wchar_t* ODDB_ANNOTATIONSCALES_COLLECTION = L"ANNOTATIONSCALES";

/// A circumstance under which an object may look different.
class OdDbObjectContext : public OdRxObject
{
public:
    ODRX_DECLARE_MEMBERS(OdDbObjectContext);

    const OdString& getName() const { return m_name; }
    std::int64_t uniqueIdentifier() const { return reinterpret_cast<std::intptr_t>(this); }

protected:
    OdString m_name;
};
using OdDbObjectContextPtr = OdSmartPtr<OdDbObjectContext>;

class OdDbAnnotationScale;
using OdDbAnnotationScalePtr = OdSmartPtr<OdDbAnnotationScale>;

/// A plotting scale such as "1:50", at which annotations keep their size on paper. It never changes, so it is
/// shared; across drawings, scales of the same name count as the same.
class OdDbAnnotationScale : public OdDbObjectContext
{
public:
    ODRX_DECLARE_MEMBERS(OdDbAnnotationScale);

    static OdDbAnnotationScalePtr create(const OdString& name, double paperUnits, double drawingUnits);

    /// Paper units for each drawing unit; eInvalidInput unless that is a positive number.
    OdResult getScale(double& scale) const;

private:
    double m_paperUnits = 1.0;
    double m_drawingUnits = 1.0;
};

/// The annotation scales of one database.
class OdDbObjectContextCollection : public OdRxObject
{
public:
    ODRX_DECLARE_MEMBERS(OdDbObjectContextCollection);

    /// eDuplicateKey when the name is taken.
    OdResult addContext(const OdDbObjectContext* context);
    /// Ignores case; null when there is none.
    OdDbObjectContextPtr getContext(const OdString& name) const;
    const std::vector<OdDbObjectContextPtr>& contexts() const { return m_contexts; }
    /// The database's CANNOSCALE, whichever object asks.
    OdDbObjectContextPtr currentContext(const OdDbObject* /*requester*/ = nullptr) const { return m_current; }

private:
    friend class OdDbDatabase;

    std::vector<OdDbObjectContextPtr> m_contexts;
    OdDbObjectContextPtr m_current;
};
using OdDbObjectContextCollectionPtr = OdSmartPtr<OdDbObjectContextCollection>;

/// A database's collections of contexts, by name.
class OdDbObjectContextManager : public OdRxObject
{
public:
    ODRX_DECLARE_MEMBERS(OdDbObjectContextManager);

    /// Null for an unknown name.
    OdDbObjectContextCollection* contextCollection(const OdString& name) const;

private:
    OdDbObjectContextCollectionPtr m_scales = OdDbObjectContextCollection::createObject();
};
