#pragma once

#include "sdk/db/OdDbDatabase.h"

#include <map>

/// What the application provides to all its databases. Used on the thread that changes them.
class OdDbHostAppServices
{
public:
    static OdDbHostAppServices& instance();

    /// How strongly lineweights are magnified on screen in model space.
    double getLWDISPSCALE() const { return m_lineweightDisplayScale; }
    void setLWDISPSCALE(double scale) { m_lineweightDisplayScale = scale; }

    /// Lets external references find a drawing under a path. It is not kept alive for that.
    void publishDrawing(const OdString& path, OdDbDatabase* drawing) { m_drawings[path] = drawing; }
    void withdrawDrawing(const OdDbDatabase* drawing);
    OdDbDatabasePtr findDrawing(const OdString& path) const;

private:
    std::map<OdString, OdDbDatabase*> m_drawings;
    double m_lineweightDisplayScale = 0.55;
};
