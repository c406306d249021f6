#include "librarian/LibrarianTableFixture.h"

class LibrarianTableDropTest : public LibrarianTableFixture
{
};

TEST_F (LibrarianTableDropTest, DropsBecomePendingCellsAndMoves)
{
    open ("QV-Lo 27", { 2, 2, 2 });
    const auto a1 = originalName (0), a2 = originalName (1), a5 = originalName (4);

    // Onto an occupied slot: the two change places.
    drag ({ 0 }, 1);
    EXPECT_EQ (nameAt (1), a1);
    EXPECT_EQ (nameAt (0), a2);
    EXPECT_EQ (moveList(), (std::vector<std::pair<int, int>> { { 0, 1 }, { 1, 0 } }));
    EXPECT_EQ (swapList(), (std::vector<std::pair<int, int>> { { 0, 1 } }));
    EXPECT_TRUE (table->selectedSlots.isEmpty());

    // Back again: no move and no swap are left; the cells stay, drawn as unchanged.
    drag ({ 0 }, 1);
    EXPECT_TRUE (moves().isEmpty());
    EXPECT_TRUE (swaps().isEmpty());
    EXPECT_TRUE (origins().isEmpty());
    EXPECT_EQ (table->pendingFlags, juce::Array<bool> ({ false, false }));

    // The exchange of A001 and A005 through Scratch.
    drag ({ 0 }, 512);
    EXPECT_EQ (nameAt (512), a1);
    EXPECT_EQ (nameAt (0), "");
    EXPECT_TRUE (moves().isEmpty());
    EXPECT_TRUE (table->hasScratchContent());
    drag ({ 512 }, 4);
    EXPECT_EQ (moveList(), (std::vector<std::pair<int, int>> { { 0, 4 } }));
    EXPECT_EQ (nameAt (512), a5);
    drag ({ 512 }, 0);
    EXPECT_EQ (moveList(), (std::vector<std::pair<int, int>> { { 0, 4 }, { 4, 0 } }));
    EXPECT_EQ (swapList(), (std::vector<std::pair<int, int>> { { 0, 4 } }));
    EXPECT_FALSE (table->hasScratchContent());
    EXPECT_EQ (nameAt (0), a5);
    EXPECT_EQ (nameAt (4), a1);
}

TEST_F (LibrarianTableDropTest, EdgesOfTheGridAndOfTheSelection)
{
    open ("QV-Lo 27", { 2, 2, 2 });
    const auto a127 = originalName (126), a128 = originalName (127), b1 = originalName (128);

    // A patch dropped on itself changes nothing.
    drag ({ 5 }, 5);
    EXPECT_TRUE (moves().isEmpty());
    EXPECT_EQ (nameAt (5), originalName (5));

    // Two patches onto the second's own cell run on into bank B; B001's patch takes the vacated slot.
    drag ({ 126, 127 }, 127);
    EXPECT_EQ (nameAt (127), a127);
    EXPECT_EQ (nameAt (128), a128);
    EXPECT_EQ (nameAt (126), b1);

    // Three patches dropped on Scratch row 127: two fit, the third stays where it was.
    const auto c1 = originalName (256), c2 = originalName (257), c3 = originalName (258);
    drag ({ 256, 257, 258 }, 638);
    EXPECT_EQ (nameAt (638), c1);
    EXPECT_EQ (nameAt (639), c2);
    EXPECT_EQ (nameAt (258), c3);
    EXPECT_EQ (nameAt (256), "");
    EXPECT_EQ (nameAt (257), "");
    EXPECT_FALSE (origins().contains (256));

    // Descriptions that are not the grid's are ignored.
    const auto before = moveList();
    for (auto description : { juce::var ("A001"), juce::var (juce::Array<juce::var> { 1, 2 }), juce::var() })
        table->handleDrop (10, description);
    auto* foreign = new juce::DynamicObject();
    foreign->setProperty ("name", "Stranger");
    table->handleDrop (10, juce::var (foreign));
    EXPECT_EQ (moveList(), before);
    EXPECT_EQ (nameAt (10), originalName (10));
    table->handleDrop (640, table->getDragDescription (11));
    EXPECT_EQ (moveList(), before);
}

TEST_F (LibrarianTableDropTest, EachFamilyKeepsItsOwnLists)
{
    for (auto* model : { "Kem 27", "QV-Lo 27" })
    {
        SCOPED_TRACE (model);
        open (model);
        drag ({ 0 }, 1);
        auto& mine = kem27 ? librarian->movesKEM27 : librarian->movesQVLO;
        auto& other = kem27 ? librarian->movesQVLO : librarian->movesKEM27;
        EXPECT_EQ (mine.size(), 2);
        EXPECT_TRUE (other.isEmpty());
        table.reset();
        CoreController::deleteInstance();
    }
}

TEST_F (LibrarianTableDropTest, AMoveOntoABlankSlotHasItsSwap)
{
    blankSlots = { 10, 20 };
    open ("QV-Lo 27", { 2, 2, 2 });
    drag ({ 3 }, 10);
    EXPECT_EQ (moveList(), (std::vector<std::pair<int, int>> { { 3, 10 } }));
    EXPECT_EQ (swapList(), (std::vector<std::pair<int, int>> { { 3, 10 } }));
    EXPECT_TRUE (table->isIndexEmpty (3));

    // Parked in Scratch, a patch's chain stays open until it lands.
    drag ({ 30 }, 513);
    drag ({ 31 }, 30);
    EXPECT_EQ (swapList(), (std::vector<std::pair<int, int>> { { 3, 10 } }));
    drag ({ 513 }, 20);
    EXPECT_EQ (swapList(), (std::vector<std::pair<int, int>> { { 3, 10 }, { 30, 20 }, { 31, 30 } }));
}
