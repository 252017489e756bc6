// Editing the segment list: the Insert buttons, upper case, Insert and
// Delete Segment, Update and Save, which write the list over the file and
// open it again, and the question before unsaved changes would be dropped.
#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <exception>
#include <string_view>

#include "ui/cp1252.h"
#include "ui/frm_velmora.h"
#include "ui/off_thread.h"
#include "ui/print/wait_cursor.h"
#include "ui/qt_services.h"
#include "ui/segment_detail/atomic_file.h"
#include "ui/segment_detail/segment_detail.h"
#include "ui/segment_detail/segment_model.h"
#include "ui/segment_detail/segment_search.h"

namespace velmora::ui {

namespace {
const char* const kCouldNotSave = "Could not save file";
}  // namespace

void SegmentDetailPage::tbcINSERT_Click(int index) {
    if (!editorOpen()) return;
    QLineEdit* const boxes[3] = {tbxFieldSep, tbxRecordSep, tbxComponentSep};
    const QString s = index >= 0 && index < 3 ? boxes[index]->text() : QString();
    const QString t = tbxSEGMENT->text();
    const bool selected = tbxSEGMENT->hasSelectedText();
    const int p = selected ? tbxSEGMENT->selectionStart() : tbxSEGMENT->cursorPosition();
    const int l = selected ? static_cast<int>(tbxSEGMENT->selectedText().size()) : 0;
    tbxSEGMENT->setText(t.left(p) + s + t.mid(p + l));  // written through like typing
    tbxSEGMENT->setCursorPosition(p + static_cast<int>(s.size()));
    tbxSEGMENT->setFocus();
}

void SegmentDetailPage::tbcUCASE_Click() {
    if (!listLoaded_) return;
    colRecords& records = window_.records();
    if (upperCaseAll(records) == 0) return;
    model_->segmentsChanged(1, model_->segmentCount());
    if (editorOpen()) {
        // The open editor shows the segment as it now stands.
        tbxSEGMENT->open(records.Data(editSegment_), tbxSEGMENT->caret());
    }
}

void SegmentDetailPage::tbcCPYDTA_Click() { mnuCopyAllSegs_Click(); }

void SegmentDetailPage::mnuINSERT_SEGMENT_Click() {
    if (!editorOpen()) return;
    const long n = editSegment_;
    closeEditor();
    // An empty segment takes the edited one's place; it and all after it move down.
    model_->insertSegments(n, {std::string()});
    focusGrid();
}

void SegmentDetailPage::mnuDELETE_SEGMENT_Click() {
    if (!editorOpen()) return;
    const long n = editSegment_;
    closeEditor();
    // The legend told of the segment that goes.
    messages_->dropLegend();
    model_->removeSegment(n);
    focusGrid();
}

void SegmentDetailPage::mnuSAVE_Click() { tbcUPDATE_Click(); }

void SegmentDetailPage::tbcUPDATE_Click() { fncUPDATE(); }

bool SegmentDetailPage::fncUPDATE() {
    try {
        return fncWRITE_FILE();
    } catch (const std::exception&) {
        couldNotSave();
        return false;
    }
}

bool SegmentDetailPage::hasUnsavedChanges() const { return model_->modified(); }

bool SegmentDetailPage::fncMAY_DROP_CHANGES() {
    if (!hasUnsavedChanges()) return true;
    const QString file = QDir::toNativeSeparators(localPath(window_.fullFilePath()));
    QMessageBox box(QMessageBox::Warning, programTitle(), QStringLiteral("Save changes to ") + file + QLatin1Char('?'),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setObjectName(QStringLiteral("saveChangesQuestion"));
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    run_(box);
    // A box closed without an answer keeps everything as it is.
    switch (box.standardButton(box.clickedButton())) {
        case QMessageBox::Save:
            return fncUPDATE();
        case QMessageBox::Discard:
            return true;
        default:
            return false;
    }
}

void SegmentDetailPage::couldNotSave() { messages_->append(kCouldNotSave); }

// Writes what stood before the ISA and every segment text, one after another
// with nothing added, over the open file, and opens it again on the page shown before. The bytes go to a
// new file in the same folder that then takes the old one's place, so a
// failed write leaves the old file whole and the changes unsaved.
bool SegmentDetailPage::fncWRITE_FILE() {
    if (!window_.fileShown() || window_.fileName().empty()) {
        couldNotSave();
        return false;
    }
    const std::string path = window_.fullFilePath();
    const long shown = firstVisibleSegment();
    const colRecords& records = window_.records();
    const long count = listLoaded_ ? records.Count() : 0;
    bool anything = false;
    for (long i = 1; i <= count && !anything; ++i) anything = !records.Data(i).empty();
    if (!anything) return false;

    // No segment runs into the next on disk, whatever the list was given
    // (an edited empty segment, a range pasted without its last terminator),
    // and a file that ended in its terminator still does.
    const char terminator = window_.delimiters().terminator;
    const std::string_view ending(&terminator, 1);
    long last = count;
    while (last > 0 && records.Data(last).empty()) --last;
    {
        // The wait cursor at once: the segments are handed to the writer
        // beside the window's events (millions of them take a good part of
        // a second), the window taking no command meanwhile, so that
        // nothing changes the list the work reads.
        const WaitCursor wait;
        AtomicFileWriter out(localPath(path));
        const bool ended = endedInTerminator_;
        const std::exception_ptr failed = runCommandBesideEvents([&] {
            out.put(records.Lead());
            for (long i = 1; i <= count && out.ok(); ++i) {
                const std::string_view text = records.Data(i);
                out.put(text);
                if ((i < last || ended) && runsIntoNext(text, terminator)) out.put(ending);
            }
        });
        if (failed || !out.commit()) {
            couldNotSave();
            return false;
        }
    }
    model_->setModified(false);

    window_.prcDISPLAY_FILE();
    setFirstVisibleSegment(shown);
    messages_->insertFirst("File Updated: " + toCp1252(QDir::toNativeSeparators(localPath(path))));
    notifier_.beep();
    return true;
}

}  // namespace velmora::ui
