#pragma once

class OdDbObject;
struct qrb_resbufW;

/// The whole filter language, as `CWzAPI::MatchFilter` describes it.
bool wzMatchesFilter(const OdDbObject& object, const qrb_resbufW* filter);
