// Keeps the window's problems list in step with the conditions that hold.
#pragma once

#include "engine/ConditionListener.h"

#include <vector>

class ProblemsView;

class ProblemsDisplay : public ConditionListener {
public:
    explicit ProblemsDisplay(ProblemsView& view);

    void conditionBegan(const ActiveCondition& condition) override;
    void conditionEnded(const ActiveCondition& condition) override;

private:
    void show();

    ProblemsView& m_view;
    std::vector<ActiveCondition> m_holding;
};
