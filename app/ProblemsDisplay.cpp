// Problems list: "since" time, what is wrong, and what was seen when it began.
#include "app/ProblemsDisplay.h"

#include "engine/HealthConditionText.h"
#include "platform/ProblemsView.h"

#include <algorithm>

ProblemsDisplay::ProblemsDisplay(ProblemsView& view) : m_view(view) {}

// A condition that begins is appended without checking for an equal one already held, so the list
// keeps the order in which conditions began.
void ProblemsDisplay::conditionBegan(const ActiveCondition& condition)
{
    m_holding.push_back(condition);
    show();
}

void ProblemsDisplay::conditionEnded(const ActiveCondition& condition)
{
    // Every held entry whose condition is sameAs the ended one is removed, so duplicates go
    // together, and the list is then redrawn whole.
    std::erase_if(m_holding, [&](const ActiveCondition& held) { return held.condition.sameAs(condition.condition); });
    show();
}

void ProblemsDisplay::show()
{
    QStringList lines;
    for (const ActiveCondition& held : m_holding) {
        QString line = held.since.toString(QStringLiteral("yyyy-MM-dd HH:mm")) + QStringLiteral("  ") + conditionDescription(held.condition);
        if (!held.condition.detail.isEmpty())
            line += QStringLiteral(" (") + held.condition.detail + u')';
        lines << line;
    }
    m_view.showProblems(lines);
}
