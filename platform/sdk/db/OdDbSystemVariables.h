#pragma once

/// The system variables of a drawing. Each has getNAME and setNAME on the database and a pair of notifications on
/// its reactors; setting the value that a variable already has notifies nobody.

// clang-format off

/// Variables that the database stores: X(name, type, initial value).
#define ODDB_STORED_VARIABLES(X) \
    X(ANGBASE,      double,       0.0)           /* direction of angle 0, in radians */ \
    X(ATTMODE,      std::int16_t, 1)             /* attributes: 0 none, 1 the visible ones, 2 all */ \
    X(CELTYPE,      OdDbObjectId, {})            /* linetype of new entities */ \
    X(CLAYER,       OdDbObjectId, {})            /* layer of new entities */ \
    X(FIELDDISPLAY, bool,         true)          /* fields have a grey background */ \
    X(FILLMODE,     bool,         true)          /* hatches and wide polylines are filled */ \
    X(IMAGEFRAME,   std::int16_t, 1)             /* frames: 0 hidden, 1 shown and plotted, 2 only shown */ \
    X(LASTANGLE,    double,       0.0)           /* direction of the last segment drawn, in degrees */ \
    X(LASTPOINT,    OdGePoint3d,  {})            /* last point entered */ \
    X(LTSCALE,      double,       1.0)           /* scale of all linetypes */ \
    X(LWDISPLAY,    bool,         false)         /* lineweights are shown */ \
    X(MSLTSCALE,    bool,         false)         /* model-space linetypes follow the annotation scale */ \
    X(ORTHOMODE,    bool,         false)         /* input is held to the axes */ \
    X(PDFFRAME,     std::int16_t, 1)             /* as IMAGEFRAME */ \
    X(PDMODE,       std::int16_t, 0)             /* figure drawn for a point */ \
    X(PDSIZE,       double,       0.0)           /* its size; 0 or less is a share of the view */ \
    X(PSTYLEMODE,   bool,         true)          /* plot styles go by colour rather than by name */ \
    X(QTEXTMODE,    bool,         false)         /* text is drawn as boxes */ \
    X(SPLFRAME,     bool,         false)         /* control polygons are shown */ \
    X(TEXTFILL,     bool,         true)          /* outline fonts are filled */ \
    X(TEXTSTYLE,    OdDbObjectId, {})            /* style of new text */ \
    X(WIPEOUTFRAME, std::int16_t, 1)             /* as IMAGEFRAME */ \
    X(XCLIPFRAME,   std::int16_t, 0)             /* as IMAGEFRAME */

/// Variables that are views of a layout or a viewport: X(name, type).
#define ODDB_DERIVED_VARIABLES(X) \
    X(ANNOALLVISIBLE, bool)                      /* the current layout shows annotations of every scale */ \
    X(CANNOSCALE,     OdDbAnnotationScalePtr)    /* current annotation scale */ \
    X(CVPORT,         std::int16_t)              /* number of the active viewport */ \
    X(PSLTSCALE,      bool)                      /* the current layout measures dashes in paper units */ \
    X(TILEMODE,       bool)                      /* the model layout is current */ \
    X(EXTMIN,         OdGePoint3d)               /* extents and limits of model space */ \
    X(EXTMAX,         OdGePoint3d) \
    X(LIMMIN,         OdGePoint2d) \
    X(LIMMAX,         OdGePoint2d) \
    X(PEXTMIN,        OdGePoint3d)               /* extents and limits of the current paper space */ \
    X(PEXTMAX,        OdGePoint3d) \
    X(PLIMMIN,        OdGePoint2d) \
    X(PLIMMAX,        OdGePoint2d)

// clang-format on
