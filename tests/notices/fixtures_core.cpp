// Harness fixtures of the foundation's controls.
#include "notice_harness.h"

#include "RAZPButton.h"
#include "input_helpers.h"
#include "poisoned_delete.h"

namespace ORVISK_TEST_FILE {

using namespace notice_harness;
using namespace orvisk_test;

const CRect kOwnerRect(100, 100, 400, 260);

// A push button in an owner window; its parent handles its commands.
class ButtonFixture : public Fixture
{
public:
    static const UINT kButtonID = 1001;
    static POINT ButtonCenter() { return {kOwnerRect.left + 70, kOwnerRect.top + 35}; }

    bool Build() override
    {
        m_pOwner = new OwnerWnd;
        if (!m_pOwner->Make(kOwnerRect))
            return false;
        owners = {m_pOwner->GetSafeHwnd()};
        MakeButton();
        Activate(m_pOwner->GetSafeHwnd());
        m_pButton->SetFocus();
        return m_pButton->GetSafeHwnd() != NULL;
    }
    void DeleteSender() override
    {
        if (m_pButton == nullptr)
            return;
        m_pButton->DestroyWindow();
        delete m_pButton;
        m_pButton = nullptr;
    }
    void RebuildHolder() override
    {
        DeleteSender();
        MakeButton();
    }
    void Destroy() override
    {
        DeleteSender();
        if (m_pOwner != nullptr)
        {
            m_pOwner->DestroyWindow();
            delete m_pOwner;
            m_pOwner = nullptr;
        }
    }

private:
    void MakeButton()
    {
        m_pButton = new GuardedOnDelete<CRAZPButton>;
        m_pButton->Create(_T("Push"), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, CRect(20, 20, 120, 50),
                          m_pOwner, kButtonID);
    }
    OwnerWnd* m_pOwner = nullptr;
    CRAZPButton* m_pButton = nullptr;
};

void Pump()
{
    PumpInput(0);
}

NOTICE_CLASS(CRAZPButton, ButtonFixture,
             {{"click",
               [](Fixture&) {
                   MoveCursorTo(ButtonFixture::ButtonCenter());
                   Pump();
                   ClickHere(1);
                   Pump();
               }},
              {"double click",
               [](Fixture&) {
                   MoveCursorTo(ButtonFixture::ButtonCenter());
                   Pump();
                   ClickHere(2);
                   Pump();
               }},
              {"space", [](Fixture&) {
                   TypeKeysAtOnce({VK_SPACE});
                   Pump();
               }}});

}  // namespace ORVISK_TEST_FILE
