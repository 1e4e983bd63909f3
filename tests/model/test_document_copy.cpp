// The copy autosave writes from is the design a save would write: the same bytes for projects,
// symbols, footprints and the large synthetic board, made at once or in steps, without the nodes
// nothing uses, and it lives on when the original is gone.
#include "tests/support/test_main.h"

#include "bench/example_design.h"
#include "bench/synthetic_board.h"
#include "io/design_writer.h"
#include "model/document_copy.h"

#include <memory>

Q_DECLARE_METATYPE(std::shared_ptr<myProject>)

class test_document_copy : public QObject {
    Q_OBJECT
private slots:
    void writes_as_the_original_data() {
        QTest::addColumn<std::shared_ptr<myProject>>("project");
        QTest::newRow("example project") << std::shared_ptr<myProject>(make_example_project());
        QTest::newRow("symbol") << std::shared_ptr<myProject>(make_example_symbol("resistor"));
        QTest::newRow("footprint") << std::shared_ptr<myProject>(make_example_footprint("header2"));
        QTest::newRow("synthetic board") << std::shared_ptr<myProject>(make_synthetic_project(1));
    }
    void writes_as_the_original() {
        QFETCH(std::shared_ptr<myProject>, project);
        // A node left over by an edit, which saving purges.
        for (auto &d : project->documents) {
            if (d->kind != doc_txt)
                d->new_node()->point = QPoint(123, 456);
        }
        // At once, and in small steps as autosave spreads it over the event loop.
        auto copy = std::make_unique<myProject>(), stepped = std::make_unique<myProject>();
        for (myProject *p : {copy.get(), stepped.get()}) {
            p->file_type = project->file_type;
            p->settings = project->settings;
        }
        for (const auto &d : project->documents) {
            copy->documents.push_back(copy_document_for_writing(*d));
            document_copy_job job(*d);
            while (!job.step(7)) {
            }
            stepped->documents.push_back(job.take());
        }
        for (auto &d : project->documents)
            d->purge_unused_nodes();
        const QByteArray expected = design_writer::design_xml(*project);
        project.reset();
        QCOMPARE(design_writer::design_xml(*copy), expected);
        QCOMPARE(design_writer::design_xml(*stepped), expected);
    }
};

KORVEL_TEST_MAIN(test_document_copy)
#include "test_document_copy.moc"
