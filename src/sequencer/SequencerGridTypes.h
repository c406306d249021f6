#pragma once

#include "sequencer/SequencerDrumRoll.h"
#include "sequencer/SequencerDrumTableGrid.h"
#include "sequencer/SequencerItemGrid.h"
#include "sequencer/SequencerMainContentGrid.h"

// The song-mode grids by type: one implementation, told apart by SongModeGridTraits.
using SequencerMainContent04 = SequencerMainContentOf<4>;
using SequencerMainContent05 = SequencerMainContentOf<5>;
using SequencerMainContent07 = SequencerMainContentOf<7>;
using SequencerMainContent08 = SequencerMainContentOf<8>;
using SequencerMainContent10 = SequencerMainContentOf<10>;
using SequencerMainContent12 = SequencerMainContentOf<12>;

using SequencerDrumTable05 = SequencerDrumTableGrid;
using SequencerDrumTable07 = SequencerDrumTableGrid;
using SequencerDrumTable08 = SequencerDrumTableGrid;
using SequencerDrumTable10 = SequencerDrumTableGrid;
using SequencerDrumTable12 = SequencerDrumTableGrid;

using SequencerDrumRoll05 = SequencerDrumRoll;
using SequencerDrumRoll07 = SequencerDrumRoll;
using SequencerDrumRoll08 = SequencerDrumRoll;
using SequencerDrumRoll10 = SequencerDrumRoll;
using SequencerDrumRoll12 = SequencerDrumRoll;

using SequencerItem05 = SequencerItemGrid;
using SequencerItem07 = SequencerItemGrid;
using SequencerItem08 = SequencerItemGrid;
using SequencerItem10 = SequencerItemGrid;
using SequencerItem12 = SequencerItemGrid;
