/*
 * Opens the store's transaction on construction and ends it once, through commit() or through a
 * rollback in the destructor.
 */
#include "engine/prefs/PreferenceStore.h"

namespace engine {

PreferenceTransaction::PreferenceTransaction(PreferenceStore& store) : store_(store) { store_.beginTransaction(); }

PreferenceTransaction::~PreferenceTransaction() {
    if (!done_) store_.rollbackTransaction();
}

void PreferenceTransaction::commit() {
    if (done_) return;
    done_ = true;
    store_.commitTransaction();
}

}  // namespace engine
