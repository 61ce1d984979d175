// The design-basis window: a table over the rows of the basis, checked as a design-basis file is.
#include "form/DesignBasisDlg.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cstring>
#include <string>

#include "base/Text.h"
#include "form/UserDialogs.h"

namespace {

const char* const kCaption = "设计依据";

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

// The value as the table shows it: the shortest text that reads back to the same number.
QString ValueText(double value) { return Text(corvex::text::Shortest(value).value_or(corvex::text::General(value, 15))); }

// A row of choices shows the choice's name ("7(0.15g)", "II"), as a design-basis file spells it.
QString ShownValue(const corvex::design::BasisRow& row) {
    return row.choices.empty() ? ValueText(row.value) : Text(corvex::design::BasisValueText(row));
}

}  // namespace

CDesignBasisDlg::CDesignBasisDlg(QWidget* parent, const corvex::design::DesignBasis& basis)
    : QDialog(parent), m_basis(basis), m_defaults(corvex::design::DefaultDesignBasis()) {
    setObjectName(QStringLiteral("CDesignBasisDlg"));
    setWindowTitle(QString::fromUtf8(kCaption));
    auto* layout = new QVBoxLayout(this);
    auto* note = new QLabel(QStringLiteral("双击“值”一栏修改；与默认值不同的行以粗体标出，随工程文件保存。"
                                           "来源为 assumed 的值未在规范原文中核对。"
                                           "分项系数的默认值是所选规范（load_code）的取值，与之不同的系数在来源一栏注明“用户指定”。"),
                            this);
    note->setWordWrap(true);
    layout->addWidget(note);

    m_table = new QTableWidget(static_cast<int>(m_basis.rows.size()), kColumnCount, this);
    m_table->setObjectName(QStringLiteral("basisTable"));
    m_table->setHorizontalHeaderLabels({QStringLiteral("名称"), QStringLiteral("值"), QStringLiteral("单位"),
                                        QStringLiteral("来源")});
    m_table->verticalHeader()->setVisible(false);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    m_table->horizontalHeader()->setSectionResizeMode(kNameColumn, QHeaderView::Stretch);
    m_table->horizontalHeader()->setSectionResizeMode(kSourceColumn, QHeaderView::Stretch);
    layout->addWidget(m_table);
    ShowRows();
    m_table->resizeColumnToContents(kValueColumn);
    m_table->resizeColumnToContents(kUnitColumn);
    connect(m_table, &QTableWidget::cellChanged, this, [this](int row, int column) {
        if (!m_showing && column == kValueColumn) OnValueEdited(row);
    });

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* restore = buttons->addButton(QStringLiteral("恢复默认值"), QDialogButtonBox::ResetRole);
    restore->setObjectName(QStringLiteral("restoreDefaults"));
    buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("ok"));
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("cancel"));
    connect(restore, &QPushButton::clicked, this, &CDesignBasisDlg::RestoreDefaults);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(900, 600);
}

bool CDesignBasisDlg::RowChanged(int row) const {
    const corvex::design::BasisRow& shown = m_basis.rows.at(static_cast<std::size_t>(row));
    // Against the chosen load code's own table: its factors are no change of the engineer's, the
    // choice of the code itself is.
    const corvex::design::DesignBasis code = corvex::design::CodeBasis(m_basis);
    const corvex::design::BasisRow* builtIn = (shown.key == "load_code" ? m_defaults : code).Find(shown.key);
    return builtIn == nullptr || std::memcmp(&builtIn->value, &shown.value, sizeof(double)) != 0;
}

void CDesignBasisDlg::RestoreDefaults() {
    m_basis = m_defaults;
    ShowRows();
}

void CDesignBasisDlg::OnValueEdited(int row) {
    corvex::design::BasisRow& edited = m_basis.rows.at(static_cast<std::size_t>(row));
    const std::string typed = m_table->item(row, kValueColumn)->text().toStdString();
    const corvex::Result<double> value = corvex::design::ReadBasisValue(edited, typed);
    if (value && std::memcmp(&*value, &edited.value, sizeof(double)) == 0) {
        ShowRows();  // the same value, perhaps written another way
        return;
    }
    corvex::Status accepted = value ? corvex::Status() : corvex::Status(value.failure());
    if (value) {
        corvex::design::DesignBasis trial = m_basis;
        accepted = corvex::design::SetBasisValue(trial, edited.key, *value, corvex::design::kFromProject);
        if (accepted) m_basis = std::move(trial);
    }
    ShowRows();
    if (!accepted) {
        corvex::form::UserDialogs::Current().ShowMessage(this, QMessageBox::Warning, QString::fromUtf8(kCaption),
                                                         QStringLiteral("设计依据") + Text(accepted.error()) +
                                                             QStringLiteral("。原值保持不变。"));
    }
}

void CDesignBasisDlg::ShowRows() {
    m_showing = true;
    const corvex::design::DesignBasis code = corvex::design::CodeBasis(m_basis);
    for (std::size_t i = 0; i < m_basis.rows.size(); ++i) {
        const corvex::design::BasisRow& row = m_basis.rows[i];
        const int r = static_cast<int>(i);
        const bool changed = RowChanged(r);
        const QString texts[kColumnCount] = {Text(row.name), ShownValue(row), Text(row.unit),
                                             Text(corvex::design::BasisSourceText(m_basis, row))};
        for (int c = 0; c < kColumnCount; ++c) {
            QTableWidgetItem* item = m_table->item(r, c);
            if (item == nullptr) {
                item = new QTableWidgetItem;
                m_table->setItem(r, c, item);
            }
            item->setText(texts[c]);
            Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            if (c == kValueColumn) flags |= Qt::ItemIsEditable;
            item->setFlags(flags);
            QFont font = m_table->font();
            font.setBold(changed);
            item->setFont(font);
            const corvex::design::BasisRow* builtIn = (row.key == "load_code" ? m_defaults : code).Find(row.key);
            item->setToolTip(Text(row.key) + (changed ? QStringLiteral("（已修改，默认值 ") +
                                                            ShownValue(builtIn ? *builtIn : row) + QStringLiteral("）")
                                                      : QString()));
        }
        m_table->item(r, kValueColumn)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    m_showing = false;
}
