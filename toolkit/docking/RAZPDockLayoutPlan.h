// A dock layout record read as plain data (no window made, moved or looked
// up while it is read), and its check as a whole against a live frame: the
// one place that says whether a record may be applied at all.
#pragma once
#include <afxwin.h>

#include <memory>
#include <vector>

class CRAZPDockManager;

// Smallest stored sizes of the layout record's entries, to refuse counts
// the rest of a record cannot hold: a tabbed bar that cannot float (ID, tab
// count, active tab and location), a tree entry (kind and ID), a floating
// frame (its class tag), an auto-hidden pane's record, an ID.
const ULONGLONG RAZP_LAYOUT_TABBED_ENTRY_BYTES = 4 + 4 + 8;
const ULONGLONG RAZP_LAYOUT_ENTRY_BYTES = 8;
const ULONGLONG RAZP_LAYOUT_FRAME_BYTES = 2;
const ULONGLONG RAZP_LAYOUT_SAVE_INFO_BYTES = 4 * 4 + 16 + 12;
const ULONGLONG RAZP_LAYOUT_INT_BYTES = 4;
// A count of the layout record, refused (archive exception) when negative
// or more than the rest of the record holds.
int RAZPReadLayoutCount(CArchive& ar, ULONGLONG nMinEntryBytes);

class CRAZPDockLayoutPlan
{
public:
    // One side of a tree's node: a bar by its ID (0: none), or a tabbed bar
    // the record makes (ID -1) with its tabs' IDs and the IDs of its tab
    // window's record.
    struct Side
    {
        int nID = 0;
        std::vector<int> tabIDs;
        std::vector<int> recordIDs;
    };
    struct Node
    {
        Side sides[2];
        std::unique_ptr<Node> children[2];
    };
    // A tree and the bars it lists: IDs, and tabbed bars by a tab's ID.
    struct Tree
    {
        Node root;
        std::vector<int> listedIDs;
        std::vector<int> listedTabIDs;
    };
    // A floating frame: of one bar, or of a tree.
    struct Frame
    {
        BOOL bMulti = FALSE;
        int nBarID = 0;
        Tree tree;
    };
    struct FixedTabbed
    {
        int nID = 0;
        std::vector<int> recordIDs;
    };

    // Reads the whole record; FALSE when it cannot be read to its end or
    // holds a value out of range.
    BOOL Read(const std::vector<BYTE>& image);
    // Whether the live frame can take the layout whole: every bar it names
    // is named once, in a place of its kind, and each tree lists the bars its
    // nodes hold. An ID no bar of the frame has is left out of the layout.
    // pstrWhy, when given, tells the first fault.
    BOOL Check(CRAZPDockManager& manager, CString* pstrWhy = NULL) const;

    std::vector<FixedTabbed> fixedTabbed;
    std::vector<Tree> trees;      // the docked trees, in the record's order
    std::vector<Frame> frames;
    std::vector<int> autoHidden;  // auto-hidden panes
    std::vector<int> hidden;      // bars kept hidden (MDI-tabbed)

private:
    void ReadRecord(CArchive& ar);
    void ReadSlider(CArchive& ar, BOOL bDefault, Tree* pTree);
    void ReadTree(CArchive& ar, Tree& tree);
    void ReadNode(CArchive& ar, Node& node);
    void ReadSide(CArchive& ar, Side& side);
    void ReadFrame(CArchive& ar);
};
