// The status file's text in the Prometheus text exposition format (version 0.0.4).
#pragma once

#include "app/HealthMetrics.h"
#include "engine/HealthCondition.h"

#include <QByteArray>

#include <vector>

QByteArray statusFileText(const HealthMetrics& metrics, const std::vector<ActiveCondition>& conditions,
                          const QDateTime& now);
