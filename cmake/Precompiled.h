/// The standard and Qt headers that most sources need. Only a speed-up: sources still include what they use.
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <limits>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <numbers>
#include <numeric>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

#include <QDataStream>
#include <QDebug>
#include <QImage>
#include <QMatrix4x4>
#include <QMouseEvent>
#include <QMutex>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QPainter>
#include <QPainterPath>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QString>
#include <QThread>
#include <QTimer>
#include <QVariant>

#ifdef QT_WIDGETS_LIB
#include <QApplication>
#include <QWidget>
#endif
