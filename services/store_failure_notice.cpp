#include "services/store_failure_notice.h"

#include "common/toast.h"
#include "engine/engine.h"
#include "engine/settings_store.h"

void StoreFailureNotice::update() {
  if (!engine().settings().takeWriteFailureNotice()) return;
  if (Toast::current) Toast::current->Show("Progress cannot be saved on this device", 3);
}
