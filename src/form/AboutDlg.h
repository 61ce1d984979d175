// The About box of the tower application.
#pragma once

#include <QDialog>

#include "CorvexVersion.h"

class CAboutDlg : public QDialog {
    Q_OBJECT

public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};

namespace corvex::form {
inline constexpr const char* kAboutCaption = "关于 Corvex";
inline constexpr const char* kAboutVersionText = "Corvex，" CORVEX_VERSION " 版";
inline constexpr const char* kAboutNoticeText = "版权所有 (C) 2026 Corvex 开发组";
}  // namespace corvex::form
