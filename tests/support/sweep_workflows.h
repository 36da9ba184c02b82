// The workflows that the fault sweep and the crash-state check run: key scripts from the title
// screen on, the folder they start in, and what the list they write holds afterwards.
#pragma once

#include <string>

#include "fault_sweep.h"
#include "swept_list.h"

namespace quillow::testing {

Workflow newListWorkflow();
Workflow takenNameErasedWorkflow();
Workflow takenNameEscWorkflow();
Workflow addingWorkflow();
Workflow editingWorkflow();
Workflow editingALinkedListWorkflow();
Workflow editingAListOfTwoNamesWorkflow();
Workflow addingToACutShortListWorkflow();
Workflow importingANewListWorkflow();
Workflow importingOverAListWorkflow();
// The import over list 2 stopped by a signal just as its list lands, and undone.
Workflow importStoppedBySignalWorkflow();
// An import --split --replace from list 3: RUSS3.DAT written over, RUSS4.DAT and RUSS5.DAT new.
Workflow importingASplitOverAListWorkflow();
// The folder's recovery of that import killed after its second list: crashed at any step, the
// next start finishes it.
Workflow undoingAKilledSplitWorkflow();
Workflow lookingWorkflow();
Workflow listingWorkflow();
Workflow testLoadingWorkflow();
Workflow testListingWorkflow();

}  // namespace quillow::testing
