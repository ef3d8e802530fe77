/*
 * Keeps the process's one document manager and the list by which documents are found. A document
 * enters the list when constructed and leaves it when destroyed, but becomes active only through
 * SetActiveDocument.
 */
#include "kernel/WzDocument.h"

#include "kernel/WzDatabase.h"
#include "kernel/WzDisplayDevice.h"
#include "kernel/WzDocumentManager.h"
#include "kernel/WzSystemServices.h"

#include <algorithm>

namespace
{
CWzDocumentManager& Documents()
{
    // Built on first use, so it is there even for a document constructed during static
    // initialization.
    static CWzDocumentManager manager;
    return manager;
}
} // namespace

CWzDocumentManager& CWzSystemServices::GetDocumentManager() const
{
    return Documents();
}

CWzDocument* CWzDocumentManager::GetDocument(const OdDbDatabase* database) const
{
    const auto found = std::find_if(m_documents.begin(), m_documents.end(), [database](const CWzDocument* document) {
        return document->GetWzDatabase() == database;
    });
    // Without the null test, a null database would find a document that has none.
    return database && found != m_documents.end() ? *found : nullptr;
}

CWzDocument* ACTIVE_DOCUMENT()
{
    return Documents().GetActiveDocument();
}

CWzDocument::CWzDocument(CWzDatabase* database) : m_database(database)
{
    Documents().m_documents.push_back(this);
}

CWzDocument::~CWzDocument()
{
    std::erase(Documents().m_documents, this);
    // Clears the active pointer, which would otherwise dangle.
    if (IsActive())
        Documents().SetActiveDocument(nullptr);
}

bool CWzDocument::IsActive() const
{
    return ACTIVE_DOCUMENT() == this;
}

CWzView* CWzDocument::GetActiveWzView() const
{
    return m_device ? m_device->GetActiveWzView() : nullptr;
}

CWzSelectionSet* CWzDocument::CreateSelectionSet(bool allowAbort, bool notify)
{
    const CWzDocumentManager::SelectionSetFactory& factory = Documents().m_selectionSetFactory;
    return factory ? factory(this, allowAbort, notify) : nullptr;
}
