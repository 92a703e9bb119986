// The copies question where nobody can answer it: the record's copies are printed, nothing is shown.
#pragma once

#include "engine/CopiesQuery.h"

class UnattendedCopies : public CopiesQuery {
public:
    void show(int seconds, int copies) override;
    void setFile(const QString&) override {}
    void loadPreview(const QString&) override {}
    bool isVisible() const override { return false; }
    bool abortJob() const override { return false; }
    void clearAbortJob() override {}
    int copies() const override { return m_copies; }

private:
    int m_copies = 1;
};
