#pragma once
#include <QLineEdit>
#include <cstdint>
#include <string>

// The page-range field: it takes only page lists such as 1,3,5-9. Typed keys are checked
// against a mirror of what was typed; the mirror does not follow the caret, selections or
// pasted text.
class CEditEx : public QLineEdit {
    Q_OBJECT
public:
    explicit CEditEx(QWidget* parent = nullptr);

    const std::string& Mirror() const { return m_mirror; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // True when the typed character goes on to the field.
    bool AcceptChar(char c);

    std::string m_mirror = "1";
    // 1 while the last range of the mirror already holds a "-".
    int32_t m_bRange = 0;
};
