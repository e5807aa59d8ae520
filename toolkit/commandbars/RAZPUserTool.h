// A user tool: an external program the user adds as a command, with its
// label, arguments and initial directory, run through the shell.
#pragma once
#include <afxwin.h>

class CRAZPUserTool : public CObject
{
    DECLARE_SERIAL(CRAZPUserTool)

    friend class CRAZPUserToolsManager;

public:
    CRAZPUserTool();
    virtual ~CRAZPUserTool();

    // Label, command, arguments, initial directory (archive strings), then
    // the command id (32 bits). Reading sets the command through SetCommand.
    virtual void Serialize(CArchive& ar) override;

    // Runs the command through the shell; FALSE for an empty command or when
    // the shell cannot start it.
    virtual BOOL Invoke();

    // Stores a new command and reloads its icon; the same text changes nothing.
    void SetCommand(LPCTSTR lpszCmd);
    const CString& GetCommand() const { return m_strCommand; }
    UINT GetCommandId() const { return m_uiCmdId; }
    HICON GetIcon() const { return m_hIcon; }

    // Draws the icon at its own size, centred in the rectangle.
    void DrawToolIcon(CDC* pDC, const CRect& rectImage);

    // Puts the icon, drawn on the button face, on the clipboard as CF_BITMAP.
    // A failure shows a message and answers FALSE.
    BOOL CopyIconToClipboard();

    // The shared icon of tools whose program shows none; kept for the process.
    static HICON LoadDefaultIcon();

    // The program's small shell icon, or the shared default icon.
    virtual HICON LoadIcon();
    // Destroys the icon unless it is the shared default one.
    virtual void DeleteIcon();

    CString m_strLabel;
    CString m_strArguments;
    CString m_strInitialDirectory;

protected:
    UINT m_uiCmdId;       // set by the manager
    CString m_strCommand; // program path or name
    HICON m_hIcon;        // small icon of the program, or the shared default icon

private:
    CRAZPUserTool(const CRAZPUserTool&) = delete;
    CRAZPUserTool& operator=(const CRAZPUserTool&) = delete;
};
