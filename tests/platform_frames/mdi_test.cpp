// The MDI test application: File New with two templates, Window New and the
// Window menu, maximized children, closing modified documents, File Open
// and Save through Serialize, corrupt files, recent files, accelerators.
#include "mdi_app.h"
#include <gtest/gtest.h>

namespace ORVISK_TEST_FILE {

using namespace frametest;
using namespace mditest;

// Each test gets its own started application and talks to its frame through window messages and
// key presses, as a user would. Answers to dialogs are queued first, in app.m_answers,
// app.m_fileAnswers or a NewDialogAnswer, because the command that asks runs to its end inside
// SendMessage. TearDown compares the numbers of live window objects and CTextDoc objects with
// those from before the start, so a window or document that is left behind fails the test that
// made it.
class MdiTest : public ::testing::Test
{
protected:
    CMdiTestApp app;
    CTestMDIFrame* frame = nullptr;
    long liveBefore = 0;
    int docsBefore = 0;

    void SetUp() override
    {
        // The baselines come before Start(), so what the application itself creates must also be
        // gone after Stop().
        liveBefore = OrvGetLiveWindowObjectCount();
        docsBefore = CTextDoc::Live();
        // A failed ASSERT here skips the test body, but TearDown still runs.
        ASSERT_TRUE(app.Start());
        frame = app.m_pFrame;
    }
    void TearDown() override
    {
        // Stop() must come before the two comparisons. The app object is still alive then, so
        // nothing may wait for its destructor to be released.
        app.Stop();
        EXPECT_EQ(OrvGetLiveWindowObjectCount(), liveBefore);
        EXPECT_EQ(CTextDoc::Live(), docsBefore);
    }
    // File New with the text template chosen in the New dialog.
    CTextDoc* NewText()
    {
        // Answer 0 picks the text template, 1 the drawing template and -1 cancels. The object has
        // to live until SendMessage returns, since the dialog runs inside that call.
        NewDialogAnswer answer(0);
        int nBefore = app.GetOpenDocumentCount();
        frame->SendMessage(WM_COMMAND, ID_FILE_NEW);
        EXPECT_EQ(answer.Seen(), 1);
        EXPECT_EQ(app.GetOpenDocumentCount(), nBefore + 1);
        CMDIChildWnd* child = frame->MDIGetActive();
        // The cast is not checked at run time. It holds because answer 0 makes a text document; a
        // frame without an active child gives nullptr.
        return child != nullptr ? (CTextDoc*)child->GetActiveDocument() : nullptr;
    }
    CString ChildTitle(CMDIChildWnd* child) { return WindowText(child->m_hWnd); }
    // Collects the texts of the items whose ids start at AFX_IDM_FIRST_MDICHILD. GetMenuItemID
    // returns -1 for an item that opens a submenu, and as a UINT that is the largest value, so it
    // would pass the lower bound and has to be excluded by itself.
    std::vector<CString> WindowListEntries()
    {
        std::vector<CString> entries;
        HMENU hPopup = WindowPopup(frame);
        int n = ::GetMenuItemCount(hPopup);
        for (int i = 0; i < n; i++)
            if (::GetMenuItemID(hPopup, i) >= AFX_IDM_FIRST_MDICHILD && ::GetMenuItemID(hPopup, i) != (UINT)-1)
                entries.push_back(MenuText(hPopup, i));
        return entries;
    }
};

TEST_F(MdiTest, FileNewAndWindowNewNumberTheChildrenAndTheWindowMenuListsThem)
{
    EXPECT_EQ(WindowText(frame->m_hWnd), "Frame Test");
    CTextDoc* doc = NewText();
    ASSERT_NE(doc, nullptr);
    CMDIChildWnd* first = frame->MDIGetActive();
    EXPECT_EQ(ChildTitle(first), "Doc1");
    EXPECT_EQ(WindowText(frame->m_hWnd), "Frame Test - Doc1");
    // The child's template menu is on the frame.
    EXPECT_EQ(::GetMenu(frame->m_hWnd), app.m_pTextTemplate->m_hMenuShared);

    // Window New adds a second window on the same document. That makes the first title change too,
    // from "Doc1" to "Doc1:1".
    frame->SendMessage(WM_COMMAND, ID_WINDOW_NEW);
    CMDIChildWnd* second = frame->MDIGetActive();
    ASSERT_NE(second, first);
    EXPECT_EQ(second->GetActiveDocument(), doc);
    EXPECT_EQ(ChildTitle(first), "Doc1:1");
    EXPECT_EQ(ChildTitle(second), "Doc1:2");
    EXPECT_EQ(WindowText(frame->m_hWnd), "Frame Test - Doc1:2");
    std::vector<CString> entries = WindowListEntries();
    ASSERT_EQ(entries.size(), 2u);
    // The entry starts with its position as a mnemonic, and that is what the key '1' selects
    // further down.
    EXPECT_EQ(entries[0], "&1 Doc1:1");
    EXPECT_EQ(entries[1], "&2 Doc1:2");

    // Choosing an entry of the Window menu with the keyboard activates it.
    frame->SetFocus();
    // The menu runs a modal loop on the pumping thread, so the keys are sent by a function that
    // runs beside the pumping and waits without pumping itself.
    WhilePumping([] {
        PressKey('W', VK_MENU);
        // The digit may go out only once the thread is in menu mode. Sent earlier, it would arrive
        // as an ordinary key and choose nothing.
        orvisk_test::WaitWithoutPumping([] {
            return (orvisk_test::ThreadState(orvisk_test::PumpingThreadId()).flags & GUI_INMENUMODE) != 0;
        });
        PressKey('1');
        orvisk_test::WaitForInputHandled();
    });
    EXPECT_TRUE(PumpUntil([&] { return frame->MDIGetActive() == first; }));
    EXPECT_EQ(WindowText(frame->m_hWnd), "Frame Test - Doc1:1");

    // A second new document counts on; the drawing template has its own names.
    CTextDoc* doc2 = NewText();
    ASSERT_NE(doc2, nullptr);
    EXPECT_EQ(ChildTitle(frame->MDIGetActive()), "Doc2");
    {
        // The inner block ends the life of this answer before the next one is made.
        NewDialogAnswer answer(1);
        frame->SendMessage(WM_COMMAND, ID_FILE_NEW);
    }
    EXPECT_EQ(ChildTitle(frame->MDIGetActive()), "Drawing1");
    // The frame's menu follows the template of the active child, so it has switched from the text
    // menu to the drawing menu.
    EXPECT_EQ(::GetMenu(frame->m_hWnd), app.m_pDrawTemplate->m_hMenuShared);
    // The list counts windows, not documents: Doc1:1, Doc1:2, Doc2 and Drawing1 are four windows
    // on three documents.
    EXPECT_EQ(WindowListEntries().size(), 4u);

    // A cancelled choice makes nothing.
    int nDocs = app.GetOpenDocumentCount();
    {
        NewDialogAnswer answer(-1);
        frame->SendMessage(WM_COMMAND, ID_FILE_NEW);
        EXPECT_EQ(answer.Seen(), 1);
    }
    EXPECT_EQ(app.GetOpenDocumentCount(), nDocs);
}

TEST_F(MdiTest, MaximizingMergesTheChildSystemMenuAndRestoringTakesItBack)
{
    NewText();
    CMDIChildWnd* child = frame->MDIGetActive();
    HMENU hMenu = ::GetMenu(frame->m_hWnd);
    // Merging changes this very menu in place, so the count before it is the measure for both the
    // merge and the restore.
    int nItems = ::GetMenuItemCount(hMenu);
    child->MDIMaximize();
    BOOL bMaximized = FALSE;
    EXPECT_EQ(frame->MDIGetActive(&bMaximized), child);
    EXPECT_TRUE(bMaximized);
    // The system menu goes in at the front and the window buttons go in at the end, so the count
    // grows while the handle stays the same.
    EXPECT_GT(::GetMenuItemCount(hMenu), nItems);
    EXPECT_NE(::GetSubMenu(hMenu, 0), nullptr);  // the child's system menu
    // The low four bits of a system command are reserved for the system and are masked off before
    // the comparison. The last item is the close button of the child.
    EXPECT_EQ(::GetMenuItemID(hMenu, ::GetMenuItemCount(hMenu) - 1) & 0xFFF0, (UINT)SC_CLOSE);
    // The system adds the maximized child's name itself.
    EXPECT_EQ(WindowText(frame->m_hWnd), "Frame Test - [Doc1]");
    child->MDIRestore();
    // The menu is shared by the children of the template, so an item left behind here would show
    // up for the next child as well.
    EXPECT_EQ(::GetMenuItemCount(hMenu), nItems);
    EXPECT_EQ(WindowText(frame->m_hWnd), "Frame Test - Doc1");
}

TEST_F(MdiTest, ClosingAModifiedDocumentAsksAndCancelKeepsEverythingOpen)
{
    CTextDoc* doc = NewText();
    doc->m_text = "unsaved";
    doc->SetModifiedFlag();
    CMDIChildWnd* child = frame->MDIGetActive();
    // The handle is kept because IsWindow can still be asked about it after the close, when the
    // child object may no longer be used.
    HWND hChild = child->m_hWnd;

    // WM_CLOSE asks its question before SendMessage returns, so the answer has to be in place
    // first.
    app.m_answers = { IDCANCEL };
    child->SendMessage(WM_CLOSE);
    ASSERT_EQ(app.m_prompts.size(), 1u);
    EXPECT_EQ(app.m_prompts[0], "Save changes to Doc1?");
    EXPECT_TRUE(::IsWindow(hChild));
    EXPECT_EQ(app.GetOpenDocumentCount(), 1);
    EXPECT_EQ(doc->m_text, "unsaved");

    // Closing the whole application asks too; Cancel keeps it running.
    app.m_answers = { IDCANCEL };
    frame->SendMessage(WM_CLOSE);
    // The count is cumulative over the test: the first Cancel made one prompt and this one makes
    // the second.
    EXPECT_EQ(app.m_prompts.size(), 2u);
    EXPECT_TRUE(::IsWindow(frame->m_hWnd));
    EXPECT_TRUE(::IsWindow(hChild));

    // With a second window on the document, closing one does not ask.
    frame->SendMessage(WM_COMMAND, ID_WINDOW_NEW);
    CMDIChildWnd* second = frame->MDIGetActive();
    second->SendMessage(WM_CLOSE);
    EXPECT_EQ(app.m_prompts.size(), 2u);
    EXPECT_EQ(ChildTitle(child), "Doc1");  // numbering ends with one window

    // No discards the changes and closes.
    app.m_answers = { IDNO };
    // File Close goes to the active child. The second window is gone by now, so this closes the
    // last window of the document and asks the third question.
    frame->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
    EXPECT_EQ(app.m_prompts.size(), 3u);
    EXPECT_FALSE(::IsWindow(hChild));
    EXPECT_EQ(app.GetOpenDocumentCount(), 0);
    // The frame's own menu is back.
    EXPECT_EQ(::GetMenu(frame->m_hWnd), frame->m_hMenuDefault);
    EXPECT_EQ(WindowText(frame->m_hWnd), "Frame Test");
}

TEST_F(MdiTest, OpenAndSaveRoundTripThroughSerializeAndTheRecentFileListShowsThem)
{
    // Makes a recent file list with four places. Entries stored by an earlier run may come with
    // it, and the loop below empties them so that the positions checked later are known.
    app.LoadStdProfileSettings(4);
    ASSERT_NE(app.m_pRecentFileList, nullptr);
    for (int i = 0; i < app.m_pRecentFileList->GetSize(); i++)
        (*app.m_pRecentFileList)[i].Empty();

    CString paths[2] = { TempPath("frames_a.otx"), TempPath("frames_b.otx") };
    const char* texts[2] = { "first text", "second text" };
    // Each round makes a document, saves it under its path and closes it. A file left by an
    // earlier run is deleted first, so the save really creates it. After both rounds the list
    // holds b before a.
    for (int i = 0; i < 2; i++)
    {
        ::DeleteFile(paths[i]);
        CTextDoc* doc = NewText();
        doc->m_text = texts[i];
        doc->SetModifiedFlag();
        // The path is the queued answer to the Save As dialog that File Save brings up for a
        // document without a path.
        app.m_fileAnswers = { paths[i] };
        frame->SendMessage(WM_COMMAND, ID_FILE_SAVE);  // no path yet: Save As
        EXPECT_FALSE(doc->IsModified());
        EXPECT_EQ(doc->GetPathName().CompareNoCase(paths[i]), 0);
        EXPECT_EQ(ChildTitle(frame->MDIGetActive()), i == 0 ? "frames_a.otx" : "frames_b.otx");
        // The save has cleared the modified flag, so this close asks nothing and needs no queued
        // answer.
        frame->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
    }
    EXPECT_EQ(app.GetOpenDocumentCount(), 0);

    // Opening a again moves it to the front of the recent list, which makes the order a, b for the
    // menu check below.
    app.m_fileAnswers = { paths[0] };
    frame->SendMessage(WM_COMMAND, ID_FILE_OPEN);
    CMDIChildWnd* child = frame->MDIGetActive();
    ASSERT_NE(child, nullptr);
    CTextDoc* doc = (CTextDoc*)child->GetActiveDocument();
    EXPECT_EQ(doc->m_text, texts[0]);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(ChildTitle(child), "frames_a.otx");
    // Opening it again brings the same document forward.
    EXPECT_EQ(app.OpenDocumentFile(paths[0]), doc);
    EXPECT_EQ(app.GetOpenDocumentCount(), 1);

    // The File menu lists the last files, the latest first.
    HMENU hFile = ::GetSubMenu(::GetMenu(frame->m_hWnd), 0);
    // No menu is really opened here. The message is what a real opening would send, and its
    // handling puts the recent files into the items.
    frame->SendMessage(WM_INITMENUPOPUP, (WPARAM)hFile, 0);
    // (shortened to the display length, the file name always whole)
    CString first = MenuText(hFile, 6), second = MenuText(hFile, 7);
    EXPECT_EQ(first.Left(3), "&1 ");
    // The 13 characters are the backslash and the 12 of "frames_a.otx", so a name cut anywhere
    // would fail.
    EXPECT_EQ(first.Right(13), "\\frames_a.otx") << (LPCTSTR)first;
    EXPECT_EQ(second.Left(3), "&2 ");
    EXPECT_EQ(second.Right(13), "\\frames_b.otx") << (LPCTSTR)second;
    // The prefix "&1 " takes 3 characters and the shortened path may take up to 30.
    EXPECT_LE(first.GetLength(), 3 + 30);
    EXPECT_EQ(::GetMenuItemID(hFile, 7), (UINT)ID_FILE_MRU_FILE2);

    // The second entry opens the second file.
    frame->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE2);
    EXPECT_EQ(((CTextDoc*)frame->MDIGetActive()->GetActiveDocument())->m_text, texts[1]);
    for (auto& p : paths)
        ::DeleteFile(p);
}

TEST_F(MdiTest, ACorruptFileIsRefusedAndNothingOpenChanges)
{
    // This modified document stays open through all cases as the witness: after each refusal it
    // must be the active one, with its text and its modified flag unchanged.
    CTextDoc* doc = NewText();
    doc->m_text = "keep me";
    doc->SetModifiedFlag();
    CString path = TempPath("frames_bad.otx");
    struct Case { const char* bytes; int length; };
    const Case cases[] = {
        { "garbage!", 8 },                       // wrong magic
        { "TXTO\x10", 5 },                       // right magic, text cut short
        { "", 0 },                               // empty file: nothing to read
    };
    for (const Case& c : cases)
    {
        // modeCreate empties a file that exists, so no case sees the bytes of the one before it.
        CFile file(path, CFile::modeCreate | CFile::modeWrite);
        // The cut-short case writes the bytes of kMagic itself and not the letters of the string,
        // so the magic matches whatever the byte order. Only the fifth byte, 0x10, comes from the
        // table, and nothing follows it.
        DWORD magic = CTextDoc::kMagic;
        if (c.length == 5)
            file.Write(&magic, 4), file.Write(c.bytes + 4, 1);
        else
            file.Write(c.bytes, c.length);
        // The file must be closed before the application opens it, so that the bytes are written
        // out and no sharing conflict causes the refusal instead.
        file.Close();
        // Prompts pile up over the cases, so each one is measured against the count just before
        // it.
        size_t nPrompts = app.m_prompts.size();
        // The windows are counted as well as the documents: a refused file must not leave an empty
        // child behind.
        int nChildren = (int)WindowListEntries().size();
        if (c.length == 0)
        {
            // An empty file is an empty document, not an error.
            CDocument* empty = app.OpenDocumentFile(path);
            ASSERT_NE(empty, nullptr);
            // Closed at once, so that one open document is again the right count at the end of the
            // test.
            empty->OnCloseDocument();
            continue;
        }
        EXPECT_EQ(app.OpenDocumentFile(path), nullptr) << c.bytes;
        // Exactly one message per refused file. This is an ASSERT because back() on the next line
        // needs an element.
        ASSERT_EQ(app.m_prompts.size(), nPrompts + 1);
        EXPECT_EQ(app.m_prompts.back(), "Unexpected file format.");
        EXPECT_EQ(app.GetOpenDocumentCount(), 1);
        EXPECT_EQ((int)WindowListEntries().size(), nChildren);
        EXPECT_EQ(frame->MDIGetActive()->GetActiveDocument(), doc);
        EXPECT_EQ(doc->m_text, "keep me");
        EXPECT_TRUE(doc->IsModified());
    }
    // A missing file says so.
    ::DeleteFile(path);
    EXPECT_EQ(app.OpenDocumentFile(path), nullptr);
    // Find returns -1 when the text is missing. The message is compared in part, so the rest of
    // its wording is left open.
    EXPECT_NE(app.m_prompts.back().Find("Cannot find this file"), -1);
    EXPECT_EQ(app.GetOpenDocumentCount(), 1);
}

TEST_F(MdiTest, AFailedSaveLeavesThePreviousFileAsItWas)
{
    CString path = TempPath("frames_keep.otx");
    CTextDoc* doc = NewText();
    doc->m_text = "version one";
    // DoSave with a path writes there without a dialog. This first save makes the good file that
    // the failing one must leave alone.
    ASSERT_TRUE(doc->DoSave(path));
    doc->m_text = "version two";
    doc->SetModifiedFlag();
    // Set after the good save, so just the second one fails while storing.
    doc->m_bFailStore = TRUE;
    EXPECT_FALSE(doc->DoSave(path));
    EXPECT_EQ(app.m_prompts.back(), "Failed to save document.");
    // The flag has to survive the failure. Were it cleared, the document could be closed without a
    // question and "version two" would be lost.
    EXPECT_TRUE(doc->IsModified());
    // The file still holds the first version, and no temporary file is left.
    doc->m_bFailStore = FALSE;
    // A second document reads the file, because doc still holds "version two" in memory and could
    // not show what is on disk.
    CTextDoc probe;
    // The probe lives on the stack, so it must not delete itself when it is closed.
    probe.m_bAutoDelete = FALSE;
    ASSERT_TRUE(probe.OnOpenDocument(path));
    EXPECT_EQ(probe.m_text, "version one");
    char dir[MAX_PATH];
    ::GetTempPath(MAX_PATH, dir);
    WIN32_FIND_DATA fd;
    // INVALID_HANDLE_VALUE means that no file in the temporary folder matches the pattern.
    HANDLE hFind = ::FindFirstFile(CString(dir) + "osv*.tmp", &fd);
    EXPECT_EQ(hFind, INVALID_HANDLE_VALUE);
    if (hFind != INVALID_HANDLE_VALUE)
        ::FindClose(hFind);
    ::DeleteFile(path);
}

TEST_F(MdiTest, AcceleratorsOfTheFrameAndOfTheActiveChildTemplateTranslateRealKeys)
{
    frame->SetFocus();
    PressKey(VK_F5);
    // Keys go through the real input queue and are handled some time later, so the counter is
    // polled and not read once.
    EXPECT_TRUE(PumpUntil([&] { return frame->m_nFrameKeys == 1; }));
    // F6 belongs to the text template: nothing without a text child.
    PressKey(VK_F6);
    // Lets F6 be used up while there is no text child. Left in the queue, it would be counted by
    // the view made next.
    PumpFor(100);

    NewText();
    CTextView* view = (CTextView*)frame->MDIGetActive()->GetActiveView();
    ASSERT_NE(view, nullptr);
    // A new child hands the focus to its view, so the next keys arrive there without a call to
    // SetFocus.
    EXPECT_EQ(::GetFocus(), view->m_hWnd);
    PressKey(VK_F6);
    EXPECT_TRUE(PumpUntil([&] { return view->m_nChildKeys == 1; }));
    PressKey(VK_F5);  // the frame's own table still works
    EXPECT_TRUE(PumpUntil([&] { return frame->m_nFrameKeys == 2; }));

    // Ctrl+N (both tables) runs File New.
    {
        // Ctrl+N is handled during the pumping below, so the answer must live through the whole
        // block and not just through one call.
        NewDialogAnswer answer(1);
        PressKey('N', VK_CONTROL);
        EXPECT_TRUE(PumpUntil([&] { return answer.Seen() == 1; }));
        // Seen() tells that the dialog came up, not that the child is finished, so pumping goes on
        // before the title is checked.
        PumpFor(100);
    }
    EXPECT_EQ(ChildTitle(frame->MDIGetActive()), "Drawing1");
    PressKey(VK_F6);  // a drawing child has no F6
    PumpFor(100);
    // The view is still valid because its child stays open behind the drawing. The count of 1
    // comes from the earlier F6.
    EXPECT_EQ(view->m_nChildKeys, 1);
}

TEST_F(MdiTest, WindowCommandsFollowTheChildrenAndTheSharedMenuOutlivesTheFrame)
{
    // Without a child the Window commands are disabled.
    HMENU hWindow = WindowPopup(frame);
    // The commands are updated when a popup is about to open, so the message is sent by hand. The
    // low word of lParam is the zero-based position of the popup.
    frame->SendMessage(WM_INITMENUPOPUP, (WPARAM)hWindow, 2);
    EXPECT_NE(::GetMenuState(hWindow, ID_WINDOW_CASCADE, MF_BYCOMMAND) & MF_GRAYED, 0u);
    NewText();
    NewText();
    // The popup is looked up again, because the first child has replaced the frame's own menu with
    // the one of its template.
    hWindow = WindowPopup(frame);
    frame->SendMessage(WM_INITMENUPOPUP, (WPARAM)hWindow, 2);
    EXPECT_EQ(::GetMenuState(hWindow, ID_WINDOW_CASCADE, MF_BYCOMMAND) & MF_GRAYED, 0u);

    // Tile puts the two children side by side without overlap.
    frame->SendMessage(WM_COMMAND, ID_WINDOW_TILE_VERT);
    CMDIChildWnd* a = frame->MDIGetActive();
    // Moves the activation on, so that a and b are the two different children.
    frame->MDINext();
    CMDIChildWnd* b = frame->MDIGetActive();
    ASSERT_NE(a, b);
    CRect ra = ChildRect(a), rb = ChildRect(b), overlap;
    // IntersectRect returns FALSE when the rectangles have no area in common; edges that just
    // touch do not count as overlap.
    EXPECT_FALSE(overlap.IntersectRect(ra, rb));

    // Destroying the frame with a maximized child leaves the template's menu
    // intact; the frame's own menu goes with the frame.
    b->MDIMaximize();
    HMENU hShared = app.m_pTextTemplate->m_hMenuShared;
    HMENU hDefault = frame->m_hMenuDefault;
    EXPECT_EQ(::GetMenu(frame->m_hWnd), hShared);
    // Counted while b is maximized, so the number includes the merged items. After the frame is
    // destroyed it has to be smaller.
    int nSharedItems = ::GetMenuItemCount(hShared);
    frame->DestroyWindow();
    // The frame object goes with its window, so the application must not keep the pointer for the
    // Stop() in TearDown.
    app.m_pMainWnd = nullptr;
    PumpPending();
    EXPECT_TRUE(::IsMenu(hShared));
    EXPECT_LT(::GetMenuItemCount(hShared), nSharedItems);  // no merged system menu left
    EXPECT_FALSE(::IsMenu(hDefault));
    delete app.m_pDocManager;  // the templates, and with them their menus
    // The manager was deleted by hand, and clearing the pointer keeps the application from using
    // or deleting it again.
    app.m_pDocManager = nullptr;
    EXPECT_FALSE(::IsMenu(hShared));
}

TEST_F(MdiTest, PreviewOfAChildTakesTheFrameAndGivesTheChildrenBack)
{
    NewText();
    CMDIChildWnd* child = frame->MDIGetActive();
    HMENU hShared = ::GetMenu(frame->m_hWnd);
    frame->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    // In the preview the MDI frame has an active view of its own. Otherwise the views belong to
    // the children, which is why the same call must give nullptr after the close.
    CView* active = frame->GetActiveView();
    ASSERT_NE(active, nullptr);
    ASSERT_TRUE(active->IsKindOf(RUNTIME_CLASS(CPreviewView)));
    CPreviewView* preview = (CPreviewView*)active;
    EXPECT_FALSE(::IsWindowVisible(frame->m_hWndMDIClient));
    EXPECT_EQ(frame->GetActiveFrame(), frame);
    // The bar's buttons reach the preview through the MDI frame.
    app.OnIdle(0);
    HWND hBar = frame->GetDlgItem(AFX_IDW_PREVIEW_BAR)->m_hWnd;
    // The preview starts on the first page, so there is no previous page to go to but there is a
    // next one.
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(hBar, ID_PREVIEW_PREV)));
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(hBar, ID_PREVIEW_NEXT)));
    frame->SendMessage(WM_COMMAND, ID_PREVIEW_NEXT);
    EXPECT_EQ(preview->m_nCurrentPage, 2u);
    EXPECT_EQ(WindowText(::GetDlgItem(hBar, ORVISK_IDC_PREVIEW_PAGES)), "Page 2");

    frame->SendMessage(WM_COMMAND, ID_PREVIEW_CLOSE);
    EXPECT_EQ(frame->GetActiveView(), nullptr);
    EXPECT_TRUE(::IsWindowVisible(frame->m_hWndMDIClient));
    // The client window must have its pane id back, since the frame finds the window that fills it
    // by this id.
    EXPECT_EQ(frame->GetDlgItem(AFX_IDW_PANE_FIRST)->m_hWnd, frame->m_hWndMDIClient);
    EXPECT_EQ(frame->MDIGetActive(), child);
    EXPECT_EQ(::GetMenu(frame->m_hWnd), hShared);
    EXPECT_EQ(frame->GetActiveFrame(), child);
}

TEST_F(MdiTest, TheSystemKeysOfTheClientGoToTheNextChildAndCloseTheActiveOne)
{
    NewText();
    CMDIChildWnd* first = frame->MDIGetActive();
    NewText();
    CMDIChildWnd* second = frame->MDIGetActive();
    ASSERT_NE(first, second);
    // Kept for the check after Ctrl+F4, when the second child's object may no longer be used.
    HWND hSecond = second->m_hWnd;
    frame->SetFocus();
    PressKey(VK_F6, VK_CONTROL);
    EXPECT_TRUE(PumpUntil([&] { return frame->MDIGetActive() == first; }));
    // With two children, going to the next one twice leads back to the start, so the second child
    // is active when it is closed.
    PressKey(VK_F6, VK_CONTROL);
    EXPECT_TRUE(PumpUntil([&] { return frame->MDIGetActive() == second; }));
    PressKey(VK_F4, VK_CONTROL);  // closes the (unmodified) active child
    EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(hSecond); }));
    EXPECT_EQ(frame->MDIGetActive(), first);
    EXPECT_EQ(app.GetOpenDocumentCount(), 1);
    EXPECT_TRUE(app.m_prompts.empty());
}

TEST(DocTemplateTest, DocStringsAreTheSevenSubstringsOfTheResource)
{
    CWinApp app("Frame Tests");
    CMultiDocTemplate* pTemplate = new CMultiDocTemplate(IDR_TEXTTYPE, RUNTIME_CLASS(CTextDoc),
        RUNTIME_CLASS(CMDIChildWnd), RUNTIME_CLASS(CTextView));
    // The application takes over the template here, so the test does not delete it.
    app.AddDocTemplate(pTemplate);
    struct Case { CDocTemplate::DocStringIndex index; const char* expected; };
    const Case cases[] = {
        { CDocTemplate::windowTitle, "Frame Test" },
        { CDocTemplate::docName, "Doc" },
        { CDocTemplate::fileNewName, "Text document" },
        { CDocTemplate::filterName, "Text files (*.otx)" },
        { CDocTemplate::filterExt, ".otx" },
        { CDocTemplate::regFileTypeId, "Orvisk.Text" },
        { CDocTemplate::regFileTypeName, "Orvisk Text" },
    };
    for (const Case& c : cases)
    {
        CString str;
        EXPECT_TRUE(pTemplate->GetDocString(str, c.index));
        EXPECT_EQ(str, c.expected) << c.index;
    }
    // The string starts with text to show that a failed call clears it and does not just leave it
    // alone.
    CString str = "x";
    // The valid indexes run from 0 to 6, so 7 is the first one past the end.
    EXPECT_FALSE(pTemplate->GetDocString(str, (CDocTemplate::DocStringIndex)7));
    EXPECT_TRUE(str.IsEmpty());
    EXPECT_NE(pTemplate->m_hMenuShared, nullptr);
    EXPECT_NE(pTemplate->m_hAccelTable, nullptr);
    // Extensions pick the template; an open file is found again.
    CDocument* pMatch = nullptr;
    // The resource says ".otx" and the path says ".OTX", so letter case does not matter. Any other
    // extension is a foreign match, not a refusal.
    EXPECT_EQ(pTemplate->MatchDocType("C:\\a\\b.OTX", pMatch), CDocTemplate::yesAttemptNative);
    EXPECT_EQ(pTemplate->MatchDocType("C:\\a\\b.odr", pMatch), CDocTemplate::yesAttemptForeign);
    // No document with either path is open, so both calls leave the match empty.
    EXPECT_EQ(pMatch, nullptr);
}

TEST(RecentFileListTest, DisplayNamesDropTheCurrentDirectoryAndShortenLongPaths)
{
    CWinApp app("Frame Tests");
    // Four places, with display names of up to 30 characters.
    CRecentFileList list(0, "Recent", "File%d", 4, 30);
    list.Add("C:\\work\\one.otx");
    list.Add("C:\\a very long directory name\\another long one\\sub\\two.otx");
    list.Add("C:\\work\\ONE.otx");  // the same file again moves to the front
    struct Case { int index; const char* curDir; const char* expected; };
    const Case cases[] = {
        { 0, nullptr, "C:\\work\\ONE.otx" },
        { 0, "C:\\work", "ONE.otx" },
        { 0, "C:\\other", "C:\\work\\ONE.otx" },
        { 1, nullptr, "C:\\...\\sub\\two.otx" },
        { 1, "C:\\work", "C:\\...\\sub\\two.otx" },
    };
    for (const Case& c : cases)
    {
        CString name;
        // The length of the directory is passed without a closing backslash, 7 for "C:\work". It
        // is 0 when no directory is given.
        EXPECT_TRUE(list.GetDisplayName(name, c.index, c.curDir, c.curDir ? (int)strlen(c.curDir) : 0));
        EXPECT_EQ(name, c.expected) << c.index << " " << (c.curDir ? c.curDir : "");
    }
    CString name;
    // The two adds of one.otx share a place, so the list holds two files and index 2 is the first
    // empty place.
    EXPECT_FALSE(list.GetDisplayName(name, 2, nullptr, 0));  // empty entry
    EXPECT_FALSE(list.GetDisplayName(name, 9, nullptr, 0));  // out of range
    // Later entries move up: two.otx goes from index 1 to 0, and index 1 becomes empty.
    list.Remove(0);
    EXPECT_TRUE(list[0].Find("two.otx") > 0);
    EXPECT_TRUE(list[1].IsEmpty());
}

// The single-document template reuses its document and frame.
class CSdiFrame : public CFrameWnd
{
    // The template creates its frame from the runtime class, which needs dynamic creation.
    DECLARE_DYNCREATE(CSdiFrame)
};
IMPLEMENT_DYNCREATE(CSdiFrame, CFrameWnd)

TEST(SdiTest, ACorruptFileLeavesTheOpenDocumentAndAGoodOneReplacesIt)
{
    long liveBefore = OrvGetLiveWindowObjectCount();
    int docsBefore = CTextDoc::Live();
    {
        // Start() is not called, so there is no MDI frame and the template added below is the one
        // File New finds. The block ends the application's life before the final counts.
        CMdiTestApp app;
        CSingleDocTemplate* pTemplate = new CSingleDocTemplate(IDR_TEXTTYPE, RUNTIME_CLASS(CTextDoc),
            RUNTIME_CLASS(CSdiFrame), RUNTIME_CLASS(CTextView));
        app.AddDocTemplate(pTemplate);
        app.OnFileNew();  // one template: no choice
        CFrameWnd* frame = (CFrameWnd*)app.m_pMainWnd;
        ASSERT_NE(frame, nullptr);
        CTextDoc* doc = (CTextDoc*)frame->GetActiveDocument();
        ASSERT_NE(doc, nullptr);
        // Kept to show later that opening a file changes the document under the view and not the
        // view itself.
        CView* view = frame->GetActiveView();
        doc->m_text = "precious";
        CString good = TempPath("frames_sdi.otx"), bad = TempPath("frames_sdi_bad.otx");
        {
            // The inner block closes both files before they are opened again: the CFile by its
            // destructor, the saved document by going out of scope. It must not delete itself, as
            // it lives on the stack.
            CTextDoc saved;
            saved.m_bAutoDelete = FALSE;
            saved.m_text = "from file";
            ASSERT_TRUE(saved.OnSaveDocument(good));
            CFile file(bad, CFile::modeCreate | CFile::modeWrite);
            file.Write("nonsense", 8);
        }
        EXPECT_EQ(app.OpenDocumentFile(bad), nullptr);
        EXPECT_EQ(app.m_prompts.back(), "Unexpected file format.");
        EXPECT_EQ(frame->GetActiveDocument(), doc);
        EXPECT_EQ(doc->m_text, "precious");
        // The view has to be back on the old document too, or it would show something other than
        // the frame reports.
        EXPECT_EQ(view->GetDocument(), doc);

        CTextDoc* loaded = (CTextDoc*)app.OpenDocumentFile(good);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->m_text, "from file");
        EXPECT_EQ(frame->GetActiveView(), view);  // same frame and view
        EXPECT_EQ(view->GetDocument(), loaded);
        EXPECT_EQ(app.GetOpenDocumentCount(), 1);
        // One text document is alive after the load, so nothing is left over from the refused file
        // or from the text that was replaced.
        EXPECT_EQ(CTextDoc::Live(), docsBefore + 1);
        // Here the document name comes first, while the MDI frame puts its own title first.
        EXPECT_EQ(WindowText(frame->m_hWnd), "frames_sdi.otx - Frame Test");
        frame->DestroyWindow();
        PumpPending();
        ::DeleteFile(good);
        ::DeleteFile(bad);
    }
    EXPECT_EQ(CTextDoc::Live(), docsBefore);
    EXPECT_EQ(OrvGetLiveWindowObjectCount(), liveBefore);
}

}  // namespace
