/*
 * Puts a real main window under test with recorders and a temporary settings file in place of its
 * outside services. A test writes its settings first, then calls start, which hands the window
 * pointers into the harness, loads it and shows it. A road given to start replaces the window's
 * parse, and the sample node store here can serve as one. The counters and recorders then tell the
 * test what the window asked for.
 */
#include "harness.h"

#include <QDialog>
#include <QSettings>
#include <QtTest>

#include "ui/segment_detail/segment_detail.h"

namespace velmora::test {

// Each Add takes its parent's key, so a parent must be added before its children; an empty key
// puts ISA and IEA at the top. The delimiters are set by hand to match the record texts, as in
// HC:X1*25.
RoadResult fillSampleNodes(ParseContext& ctx, const std::string&, colRecordNodes& n) {
    ctx.delims.element = '*';
    ctx.delims.component = ':';
    ctx.delims.terminator = '~';
    const int none = kSeverityNone;
    auto& isa = n.Add("ISA*00*          *00*          *ZZ*SUB*ZZ*RCV*070315*1230*U*00401*000000101*0*T*:~",
                      "ISA  Interchange Control Header", "", 1, "ISA", 0, none, "", "L_ISA");
    auto& gs = n.Add("GS*HC*SUB*RCV*20070315*1230*101*X*004010X098A1~", "GS  Functional Group Header", isa.Key(), 2,
                     "GS", 4, none, "", "L_GS");
    auto& st = n.Add("ST*837*0001~", "ST  TranSet Header (837 - Health Care Claim: Professional)", gs.Key(), 3, "ST",
                     4, -2, "Segment REF*87 Missing", "H_TS");
    n.Add("_Error ST02*Transaction Set Control Number bad~", "<Error> ST02: Transaction Set Control Number bad",
          st.Key(), 18, "", 4, 1, "", "H_TS");
    n.Add("BHT*0019*00*0123*20070315*1230*CH~", "BHT  Purpose = Original", st.Key(), 5, "BHT", 4, none, "", "H_TS");
    auto& hl1 = n.Add("HL*1**20*1~", "HL  Billing Provider", st.Key(), 4, "HL", 4, none, "", "2000A");
    auto& nm1 = n.Add("NM1*85*2*VELMORA CLINIC*****24*123456789~", "NM1  Billing Provider Name", hl1.Key(), 7, "NM1",
                      4, -2, "Errors Detected", "2010AA");
    n.Add("_NM109*123456789~", "Tax ID: 123456789", nm1.Key(), 8, "", 4, none, "", "2010AA");
    n.Add("_Error NM109*Invalid Tax ID~", "<Error> NM109: Invalid Tax ID", nm1.Key(), 18, "", 4, 0, "", "2010AA");
    auto& hl2 = n.Add("HL*2*1*22*0~", "HL  Subscriber", hl1.Key(), 4, "HL", 4, none, "", "2000B");
    auto& clm = n.Add("CLM*PAT001*125***11::1*Y*A*Y*Y*C~", "CLM  Claim PAT001", hl2.Key(), 13, "CLM", 4, none, "",
                      "2300");
    n.Add("SV1*HC:X1*25**UN*1~", "SV1  Professional Service", clm.Key(), 5, "SV1", 4, none, "", "2400");
    n.Add("SE*23*0001~", "SE  TranSet Trailer", gs.Key(), 3, "SE", 4, none, "", "S_TS");
    n.Add("GE*1*101~", "GE  Functional Group Trailer", isa.Key(), 2, "GE", 4, none, "", "L_GS");
    n.Add("IEA*1*000000101~", "IEA  Interchange Control Trailer", "", 1, "IEA", 0, none, "", "L_ISA");
    RoadResult r;
    r.parsed = true;
    r.described = true;
    // A fixed figure, not a count of the 15 nodes added above.
    r.segmentsParsed = 27;
    return r;
}

Harness::Harness() { store = std::make_unique<ui::QtSettingsStore>(iniPath()); }

Harness::~Harness() { window.reset(); }

ui::frmVELMORA& Harness::start(const QString& commandLine, RoadFn road) {
    ui::WindowServices svc;
    svc.notifier = &notes;
    svc.fileDialog = &dialog;
    svc.settings = store.get();
    svc.endProgram = [this] { ++endCalls; };
    svc.programFolder = dir.path();
    if (road) {
        // Copies road, since the parameter ends with start while the window may call it later.
        svc.road = [this, road](ParseContext& ctx, const std::string& path, colRecordNodes& nodes) {
            ++roadCalls;
            return road(ctx, path, nodes);
        };
    }
    window = std::make_unique<ui::frmVELMORA>(svc, commandLine);
    // A dialog that a test did not answer would wait for a user: fail and close it.
    if (auto* page = qobject_cast<ui::SegmentDetailPage*>(window->segmentDetailPage())) {
        // Set before Form_Load and show, so a dialog raised by either is caught. qFail only
        // records the failure and returns; reject then ends the dialog.
        page->setDialogRunner([](QDialog& d) {
            QTest::qFail(qPrintable(QStringLiteral("a dialog no test answered: ") + d.objectName()), __FILE__,
                         __LINE__);
            d.reject();
        });
    }
    window->Form_Load();
    window->show();
    return *window;
}

// Call before start: the store is replaced here, and a window already started holds a pointer to
// the old one.
void Harness::writeSetting(const char* key, const QString& value) {
    QSettings s(iniPath(), QSettings::IniFormat);
    s.setValue(QStringLiteral("Velmora/General/") + QLatin1String(key), value);
    // Writes the value to disk before the new store opens the same file.
    s.sync();
    store = std::make_unique<ui::QtSettingsStore>(iniPath());
}

}  // namespace velmora::test
