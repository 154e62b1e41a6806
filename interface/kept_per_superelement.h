// kept_per_superelement.h: what the reading keeps of each superelement's records as it copies
// them into the scratch database (the nodes' extent in z, the references between the records):
// the data noted since a copy started, and the data kept per superelement once a copy has
// stored its records under their superelement. A copy that fails leaves what was kept as it was.
#ifndef INTERFACE_KEPT_PER_SUPERELEMENT_H
#define INTERFACE_KEPT_PER_SUPERELEMENT_H

#include <utility>
#include <vector>

namespace interface {

//! The data T of each superelement (its reference in T::ref), and those of the records being
//! copied. An instance is the state of the file that keeps T; reset starts it again.
template<class T>
struct KeptPerSuperelement {
  std::vector<T> kept;  // one entry per superelement, in the order first kept
  T copying{};          // the records since start
  bool fresh = true;    // they take the place of the superelement's records
  bool started = false; // start called, keep not yet

  //! The records stored from now on are superelement ISUP's: copying, emptied by the caller as it
  //! chooses (new, or cleared to keep its room), takes its reference. FRESH: they take the place
  //! of its records (a file copied as the superelement), otherwise they join them.
  void start(int ISUP, bool FRESH)
  {
    copying.ref = ISUP;
    fresh = FRESH;
    started = true;
  }

  //! The data of the records since start, stored under their superelement: they become its data
  //! (a fresh copy, or one not kept yet), or JOIN grows its data by them. Nothing when no copy
  //! started. After a fresh copy, copying holds the data it took the place of, whose room the next
  //! start may keep.
  void keep(void (*JOIN)(T&, const T&))
  {
    if (!started)
      return;
    started = false;
    if (T* at = find(copying.ref); at == nullptr) {
      kept.push_back(std::move(copying));
      copying = T{};
    } else if (fresh) {
      std::swap(*at, copying);
    } else {
      JOIN(*at, copying);
    }
  }

  //! The data kept for superelement ISUP, nullptr when its records did not come through.
  T* find(int ISUP)
  {
    for (T& E : kept)
      if (E.ref == ISUP)
        return &E;
    return nullptr;
  }

  //! Nothing kept, no copy started; the list keeps its room for the next model.
  void reset()
  {
    kept.clear();
    copying = T{};
    fresh = true;
    started = false;
  }
};

} // namespace interface

#endif // INTERFACE_KEPT_PER_SUPERELEMENT_H
