// Owners of the destination lists and destinations that libcups hands out.
#pragma once

#include <cups/cups.h>

#include <memory>

/// Every destination the user sees (cupsGetDests2), with the lpoptions defaults applied.
class CupsDestinations {
public:
    CupsDestinations();
    ~CupsDestinations();
    CupsDestinations(const CupsDestinations&) = delete;
    CupsDestinations& operator=(const CupsDestinations&) = delete;

    int count() const { return m_count; }
    cups_dest_t* at(int index) const { return m_dests + index; }
    /// Saves the list as the user's destinations (cupsSetDests2).
    bool save();

private:
    int m_count = 0;
    cups_dest_t* m_dests = nullptr;
};

struct CupsDestFree {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
using CupsDestPtr = std::unique_ptr<cups_dest_t, CupsDestFree>;
